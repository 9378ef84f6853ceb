// What the tests of the scanner's walk share: the cases of its cost (an
// input unit repeated, on a bundled example or a specification of its own,
// with the table steps the scanner counts under MORV_TEST_STEPS) and random
// specifications with a listing main that reads a file or, with a second
// argument, the same bytes through fmemopen.
#pragma once

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GeneratedScanner.h"

namespace morv::test {

struct CostCase {
    const char* name;
    std::string spec;
    std::string options;
    std::string unit;  // the input is this, repeated
};

inline void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

inline CostCase example_case(const char* name, const char* unit) {
    std::string folder = std::string(MORV_SOURCE_DIR) + "/examples/" + name;
    std::string options = read_file(folder + "/options");
    while (!options.empty() && (options.back() == '\n' || options.back() == ' ')) options.pop_back();
    return {name, read_file(folder + "/" + name + ".l"), options, unit};
}

// Every A could start an AB token, so without the memo each A rescans the rest.
inline const char* const kRescan = "%%\nmany A+B\n%%\nA return \"A\";\n{many} return \"AB\";\n%%\n";

// The steps the scanner counted over the input, with arguments after the
// input's file name.
inline long long steps_for(const GeneratedScanner& scanner, const std::string& input,
                           const std::string& arguments = "") {
    scanner.dir().write("input.txt", input);
    Outcome r = scanner.shell("./scanner input.txt " + arguments);
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 200);
    std::size_t at = r.err.rfind('\n', r.err.size() - 2);
    std::string last = r.err.substr(at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(last.find(" table steps"), std::string::npos) << last;
    return std::stoll(last);
}

// Builds the case's scanner with the step counter (options beside the
// case's own, and the C compiler's flags) and expects twice the input to cost at most 2.2 times the
// steps of the input once.
inline void expect_linear_cost(const CostCase& c, const std::string& options, const std::string& flags = "") {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(c.spec, c.options + options).status, 0);
    Outcome compiled = scanner.compile("lexer.c", "-O2 -DMORV_TEST_STEPS " + flags);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    long long single = steps_for(scanner, repeated(c.unit, 10000));
    long long twice = steps_for(scanner, repeated(c.unit, 20000));
    EXPECT_GT(single, 0);
    EXPECT_LE(twice, single * 22 / 10) << single << " steps, then " << twice;
}

// Inputs on which every failed long match used to be rescanned.
inline std::vector<CostCase> cost_cases() {
    return {example_case("clike", "/*a"),
            example_case("clike", "\"a"),
            example_case("clike", "1.a"),
            example_case("calc", "1."),
            example_case("keywords", "'A"),
            example_case("keywords", "<"),
            CostCase{"RescanEachByte", kRescan, "", "A"}};
}

inline std::string cost_case_name(const ::testing::TestParamInfo<CostCase>& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.index);
}

// Random definitions (classes, references, * + ?, groups with |, escapes,
// ranges) and rules (literal words and references) over a few characters,
// so that tokens overlap, fail late and cross line ends.
class SpecMaker {
public:
    explicit SpecMaker(unsigned seed) : rng_(seed) {}

    std::string spec() {
        std::string text = kListingHeader + std::string("%%\n");
        int classes = 1 + pick(3), expressions = 1 + pick(4);
        for (int i = 0; i < classes; i++) text += "c" + std::to_string(i) + " [" + members() + "]\n";
        for (int i = 0; i < expressions; i++) {
            text += "e" + std::to_string(i) + " " + expression(classes, i) + "\n";
        }
        text += "%%\n";
        std::vector<std::string> rules;
        for (int i = 0; i < expressions; i++) rules.push_back("{e" + std::to_string(i) + "}");
        for (int i = 0, words = pick(5); i < words; i++) rules.push_back(word());
        rules.push_back("{c" + std::to_string(pick(classes)) + "}");
        std::shuffle(rules.begin(), rules.end(), rng_);
        for (std::size_t i = 0; i < rules.size(); i++) {
            bool skipped = pick(4) == 0;
            text += rules[i] + (skipped ? "\n" : " return \"R" + std::to_string(i + 1) + "\";\n");
        }
        return text + "%%\n" + kListingMain;
    }

    std::string input(std::size_t length) {
        static const char bytes[] = "aabbAB01  \n\n\t?(x";
        std::string text;
        for (std::size_t i = 0; i < length; i++) {
            int which = pick(40);
            text += which == 0 ? '\0' : which == 1 ? '\xff' : bytes[pick(sizeof bytes - 1)];
        }
        return text;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    std::string members() {
        static const char* const options[] = {"a",   "b",   "A",   "B",   "0",   "1", " ",
                                              "\\n", "\\t", "a-b", "0-1", "A-B", "("};
        std::string text;
        for (int i = 0, count = 1 + pick(4); i < count; i++) text += options[pick(13)];
        return text;
    }

    std::string character() {
        static const char* const options[] = {"a", "b", "A", "B", "0", "1", "\\(", "\\ ", "x"};
        return options[pick(9)];
    }

    std::string item(int classes, int defined, bool simple) {
        int kind = pick(simple ? 2 : 4);
        if (kind == 0) return character();
        if (kind == 1) return "{c" + std::to_string(pick(classes)) + "}";
        if (kind == 2 && defined > 0) return "{e" + std::to_string(pick(defined)) + "}";
        std::string group = "(";
        for (int i = 0, count = 1 + pick(3); i < count; i++) {
            if (i > 0) group += "|";
            for (int j = 0, length = 1 + pick(2); j < length; j++) group += item(classes, defined, true);
        }
        return group + ")";
    }

    std::string expression(int classes, int defined) {
        static const char* const postfix[] = {"", "", "*", "+", "?"};
        std::string text;
        for (int i = 0, count = 1 + pick(4); i < count; i++) text += item(classes, defined, false) + postfix[pick(5)];
        return text;
    }

    std::string word() {
        static const char letters[] = "abAB01";
        std::string text;
        for (int i = 0, length = 1 + pick(3); i < length; i++) text += letters[pick(6)];
        return text;
    }

    std::mt19937 rng_;
};

}  // namespace morv::test
