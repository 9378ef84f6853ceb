// The scanner's table walk against the plain one it replaced, and its cost.
// Random specifications are generated and each scanner is built twice: once
// with the plain walk over the direct table (MORV_TEST_PLAIN_WALK) and once
// as shipped, with small read blocks, counters started near their limit and
// input from a memory stream; every listing and message must agree. The
// step counter (MORV_TEST_STEPS) shows that inputs on which every failed
// long match used to be rescanned now cost time linear in their length.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// ---- cost: table steps at one and at twice the input length

struct CostCase {
    const char* name;
    std::string spec;
    std::string options;
    std::string unit;  // the input is this, repeated
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

CostCase example_case(const char* name, const char* unit) {
    std::string folder = std::string(MORV_SOURCE_DIR) + "/examples/" + name;
    std::string options = read_file(folder + "/options");
    while (!options.empty() && (options.back() == '\n' || options.back() == ' ')) options.pop_back();
    return {name, read_file(folder + "/" + name + ".l"), options, unit};
}

// Every A could start an AB token, so without the memo each A rescans the rest.
const char* const kRescan = "%%\nmany A+B\n%%\nA return \"A\";\n{many} return \"AB\";\n%%\n";

long long steps_for(const GeneratedScanner& scanner, const std::string& input) {
    Outcome r = scanner.scan(input);
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 200);
    std::size_t at = r.err.rfind('\n', r.err.size() - 2);
    std::string last = r.err.substr(at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(last.find(" table steps"), std::string::npos) << last;
    return std::stoll(last);
}

class WalkCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(WalkCost, GrowsLinearlyWithTheInput) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(GetParam().spec, GetParam().options).status, 0);
    Outcome compiled = scanner.compile("lexer.c", "-O2 -DMORV_TEST_STEPS");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    long long single = steps_for(scanner, repeated(GetParam().unit, 10000));
    long long twice = steps_for(scanner, repeated(GetParam().unit, 20000));
    EXPECT_GT(single, 0);
    EXPECT_LE(twice, single * 22 / 10) << single << " steps, then " << twice;
}

INSTANTIATE_TEST_SUITE_P(Inputs, WalkCost,
                         ::testing::Values(example_case("clike", "/*a"), example_case("clike", "\"a"),
                                           example_case("clike", "1.a"), example_case("calc", "1."),
                                           example_case("keywords", "'A"), example_case("keywords", "<"),
                                           CostCase{"RescanEachByte", kRescan, "", "A"}),
                         [](const ::testing::TestParamInfo<CostCase>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

// Walks from X, Y and Z each run to the E and fail, leaving three failed
// states at every position on the way; the walk from the a passes the
// same positions in a fourth state and must still reach its E.
const char* const kFailedThrice = R"spec(%%
pone X[YZab]*1
ptwo Y[Zab]*2
pthree Z[ab]*3
pfour a[ab]*E
%%
X return "X";
Y return "Y";
Z return "Z";
{pone} return "P1";
{ptwo} return "P2";
{pthree} return "P3";
{pfour} return "P4";
%%
)spec";

TEST(WalkMemo, StatesFailedAtAPositionStopOnlyThemselves) {
    GeneratedScanner scanner;
    std::string body = "a" + repeated("ab", 50) + "E";
    Outcome r = scanner.listing(kFailedThrice, "XYZ" + body + "\nXYZ" + body, "-c");
    EXPECT_EQ(r.out, "1:1\tX\tX\n1:2\tY\tY\n1:3\tZ\tZ\n1:4\tP4\t" + body +
                         "\n2:1\tX\tX\n2:2\tY\tY\n2:3\tZ\tZ\n2:4\tP4\t" + body + "\n");
    EXPECT_EQ(r.err, "1:106: unexpected character \\n\n");
}

// ---- the walk against the plain one over random specifications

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

// Each case builds its specifications from one seed; the builds vary the
// read block and whether the counters start near the largest int.
class WalkAgainstPlain : public ::testing::TestWithParam<unsigned> {};

TEST_P(WalkAgainstPlain, SameListingsAndMessages) {
    static const char* const blocks[] = {"1", "2", "3", "7", "65536"};
    const char* hooks = "-DMORV_TEST_LINE_START=2147483640 -DMORV_TEST_COLUMN_START=2147483600";
    SpecMaker maker(GetParam());
    int compared = 0;
    for (int round = 0; round < 8; round++) {
        GeneratedScanner scanner;
        std::string spec = maker.spec(), options = maker.pick(2) == 0 ? "-n -c" : "-n";
        if (scanner.generate(spec, options).status != 0) continue;
        std::string flags = std::string("-O1 -w ") + (round % 3 == 0 ? hooks : "");
        std::string block = blocks[(GetParam() + round) % 5];
        Outcome built =
            scanner.shell("cc -std=c99 " + flags + " -DMORV_TEST_PLAIN_WALK -o plain lexer.c && cc -std=c99 " + flags +
                          " -DMORV_BLOCK=" + block + " -o walk lexer.c");
        ASSERT_EQ(built.status, 0) << spec << built.err;
        for (std::size_t length : {0, 1, 5, 40, 200, 3000}) {
            std::string input = maker.input(length);
            Outcome plain = scanner.scan(input, "./plain"), walk = scanner.scan(input, "./walk");
            Outcome memory = scanner.shell("./walk input.txt memory");
            for (const Outcome* got : {&walk, &memory}) {
                EXPECT_EQ(got->out, plain.out) << spec << "block " << block << ", input of " << length;
                EXPECT_EQ(got->err, plain.err) << spec << "block " << block << ", input of " << length;
                EXPECT_EQ(got->status, plain.status);
            }
            if (::testing::Test::HasFailure()) return;
        }
        compared++;
    }
    EXPECT_GE(compared, 4) << "too few random specifications were accepted";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WalkAgainstPlain, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace morv::test
