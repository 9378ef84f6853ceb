// Random specifications, their generated tables against RE2: at every
// position of random inputs the longest match (at least one byte, never
// over a NUL) and the first rule that has it must agree. The tables are
// walked as the generated scanner walks them (codes below 0 for bytes 128
// to 255, without -c the input's a to z folded to A to Z); RE2 matches each
// rule's pattern anchored at the position, longest match, Latin-1.
//
// MORV_RE2_SPECS (default 300) specifications from MORV_RE2_SEED (default
// 1) on; the counts of specifications, inputs and positions are printed.
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SpecWriter.h"
#include "driver/Run.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// A length of 0 means no match, and rule then stays 0, because rules are numbered from 1 in
// specification order. Both matchers return this default when nothing fits, so two failures
// compare equal.
struct Match {
    int length = 0;
    int rule = 0;
    bool operator==(const Match& other) const { return length == other.length && rule == other.rule; }
};

// The two tables of a generated file: {final rule, first pair, pair count}
// per state and {code, next state} per pair.
class Tables {
public:
    // Each table is found by the shape of its declaration, not by an array name, so the first
    // array of that width in the generated text is the one taken. Both are stored flat: state s
    // starts at index 3 * s, pair p at 2 * p.
    explicit Tables(const std::string& generated) {
        read_numbers(generated, "[][3] = {", 3, states_);
        read_numbers(generated, "[][2] = {", 2, pairs_);
    }

    // A missing state table leaves the vector empty instead of raising an error. Check this before
    // calling longest, which reads state 0 without a bounds check.
    bool empty() const { return states_.empty(); }

    // Walks from state 0 as far as pairs allow and remembers the last final state passed. With
    // rules "a" and "abc" and the input "abd", "a" sets {1, 1}, "b" reaches a state that is not
    // final, "d" has no pair, and {1, 1} is returned.
    Match longest(const std::string& input, std::size_t from, bool no_case) const {
        Match best;
        int state = 0;
        for (std::size_t at = from; at < input.size() && input[at] != '\0'; ++at) {
            char c = input[at];
            if (no_case && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            // Folding has to come before this conversion, since pairs are keyed by the signed
            // code: byte 233 is looked up as -23.
            const int code = static_cast<signed char>(c);
            const std::size_t row = static_cast<std::size_t>(state) * 3;
            int next = -1;
            for (int k = 0; k < states_[row + 2] && next < 0; ++k) {
                const std::size_t pair = static_cast<std::size_t>(states_[row + 1] + k) * 2;
                if (pairs_[pair] == code) next = pairs_[pair + 1];
            }
            if (next < 0) break;
            state = next;
            const int final_rule = states_[static_cast<std::size_t>(state) * 3];
            // Tested only after a byte has been consumed, so a final start state cannot yield an
            // empty match. A later hit is always longer and simply replaces the earlier one.
            if (final_rule != 0) best = Match{static_cast<int>(at - from + 1), final_rule};
        }
        return best;
    }

private:
    // The numbers of the braced groups after `opening` up to "0 }", `width`
    // to a group.
    static void read_numbers(const std::string& text, const char* opening, int width, std::vector<int>& into) {
        // For "{ 0, 0, 2 }, { 1, 2, 0 }, 0 }" this appends 0, 0, 2, 1, 2, 0 and stops at the last
        // 0, which no brace opens.
        std::size_t at = text.find(opening);
        if (at == std::string::npos) return;
        const char* p = text.c_str() + at + std::string(opening).size();
        for (;;) {
            while (*p == ' ' || *p == '\n' || *p == ',') ++p;
            if (*p != '{') return;
            ++p;
            for (int k = 0; k < width; ++k) {
                char* end = nullptr;
                // strtol accepts the minus sign that codes of high bytes carry, and its end
                // pointer moves the scan past the number.
                into.push_back(static_cast<int>(std::strtol(p, &end, 10)));
                p = end;
                while (*p == ',' || *p == ' ') ++p;
            }
            if (*p == '}') ++p;
        }
    }

    std::vector<int> states_;
    std::vector<int> pairs_;
};

class Re2Rules {
public:
    explicit Re2Rules(const std::vector<std::string>& patterns) {
        RE2::Options options;
        // Latin-1 makes one byte one character; under UTF-8 the patterns for bytes 128 to 255
        // would not match single input bytes.
        options.set_encoding(RE2::Options::EncodingLatin1);
        options.set_longest_match(true);
        // A pattern that does not compile is kept in its slot, so rule numbers stay aligned, and
        // is reported through error() instead of the log.
        options.set_log_errors(false);
        options.set_max_mem(64 << 20);
        for (const std::string& pattern : patterns) rules_.push_back(std::make_unique<RE2>(pattern, options));
    }

    std::string error() const {
        for (const auto& rule : rules_)
            if (!rule->ok()) return rule->pattern() + ": " + rule->error();
        return std::string();
    }

    Match longest(const std::string& input, std::size_t from) const {
        // NUL is never part of a token: the text ends at the first one.
        const std::size_t end = input.find('\0', from);
        // The view starts at the beginning of the input so that `from` remains a valid offset into
        // it. If the byte at `from` is NUL, the range to search is empty.
        const re2::StringPiece text(input.data(), end == std::string::npos ? input.size() : end);
        Match best;
        for (std::size_t r = 0; r < rules_.size(); ++r) {
            re2::StringPiece found;
            if (!rules_[r]->Match(text, from, text.size(), RE2::ANCHOR_START, &found, 1)) continue;
            // The strict comparison leaves a tie with the earlier rule: if rules 1 and 3 both
            // match 4 bytes, rule 1 stays. It also discards empty matches, as best starts at
            // length 0.
            if (static_cast<int>(found.size()) > best.length)
                best = Match{static_cast<int>(found.size()), static_cast<int>(r + 1)};
        }
        return best;
    }

private:
    std::vector<std::unique_ptr<RE2>> rules_;
};

unsigned from_environment(const char* name, unsigned fallback) {
    const char* value = std::getenv(name);
    // An unset or empty variable gives the fallback, but text without leading digits gives 0.
    return value && *value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}

std::string shown(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        char hex[8];
        // A backslash is written as \x5c, so every \x in a failure message is an escape and not
        // input text.
        std::snprintf(hex, sizeof hex, c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02x", c);
        text += hex;
    }
    return text;
}

std::string rules_text(const std::vector<std::string>& patterns) {
    std::string text;
    for (std::size_t r = 0; r < patterns.size(); ++r)
        text += "rule " + std::to_string(r + 1) + ": " + patterns[r] + "\n";
    return text;
}

std::string random_input(std::mt19937& random, const std::string& alphabet) {
    std::string input;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
        // About one byte in eight is drawn from all 256 values, NUL included, so walks also meet
        // bytes the specification does not name.
        if (random() % 8 == 0 || alphabet.empty()) {
            input += static_cast<char>(random() % 256);
        } else {
            char c = alphabet[random() % alphabet.size()];
            // Letters in both cases, to see the folding.
            if (random() % 4 == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
            input += c;
        }
    }
    return input;
}

int generate(const std::string& options) {
    std::vector<std::string> storage = {"morv", "spec.l", "lexer.c", "-n", "--no-warnings"};
    if (!options.empty()) storage.push_back(options);
    std::vector<char*> argv;
    // The pointers are taken only once storage is complete; a later push_back could move the
    // strings and leave them dangling.
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::FILE* messages = std::tmpfile();
    const int status = run_with(static_cast<int>(storage.size()), argv.data(), messages);
    std::fclose(messages);
    return status;
}

TEST(Re2Differential, LongestMatchAndFirstRuleAgreeAtEveryPosition) {
    const unsigned first = from_environment("MORV_RE2_SEED", 1);
    const unsigned count = from_environment("MORV_RE2_SPECS", 300);
    ScratchDir dir;
    dir.write_skeletons();
    long inputs = 0, positions = 0, matched = 0, mismatches = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
        // Even seeds run with folding, odd seeds with -c. The seed alone determines specification,
        // mode and inputs, so a reported one can be rerun by setting MORV_RE2_SEED to it and
        // MORV_RE2_SPECS to 1.
        const bool no_case = seed % 2 == 0;
        SpecWriter writer(seed);
        const WrittenSpec spec = writer.write(no_case);
        dir.write("spec.l", spec.text);
        ASSERT_EQ(generate(no_case ? "" : "-c"), 0) << "seed " << seed << "\n" << spec.text;
        const Tables tables(dir.read("lexer.c"));
        ASSERT_FALSE(tables.empty()) << "seed " << seed << ": no tables";
        const Re2Rules rules(spec.patterns);
        ASSERT_EQ(rules.error(), "") << "seed " << seed;
        std::mt19937 random(seed);
        for (int n = 0; n < 8; ++n, ++inputs) {
            std::string input = random_input(random, spec.alphabet);
            // RE2 gets an already folded copy, while the tables get the raw input and fold it
            // during the walk. Folding keeps the length, so position `at` means the same byte in
            // both.
            std::string folded = input;
            if (no_case)
                for (char& c : folded)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            for (std::size_t at = 0; at < input.size(); ++at, ++positions) {
                const Match ours = tables.longest(input, at, no_case);
                const Match theirs = rules.longest(folded, at);
                matched += theirs.length > 0;
                if (ours == theirs) continue;
                // Only the first five mismatches are printed in full. ADD_FAILURE does not end the
                // test, so the rest are still counted for the summary.
                if (++mismatches <= 5)
                    ADD_FAILURE() << "seed " << seed << (no_case ? "" : " -c") << ", input \"" << shown(input)
                                  << "\" at " << at << ": tables " << ours.length << "/" << ours.rule << ", RE2 "
                                  << theirs.length << "/" << theirs.rule << "\n"
                                  << spec.text << rules_text(spec.patterns);
            }
        }
    }
    std::printf("%u specifications from seed %u, %ld inputs, %ld positions (%ld with a match), %ld mismatches\n", count,
                first, inputs, positions, matched, mismatches);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace morv::test
