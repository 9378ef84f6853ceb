// Checks the generated tables against an independent reference: the AT&T
// POSIX test data gives each pattern's leftmost-longest match in a subject.
// Patterns inside the subset this expression language shares with EREs are
// translated, generated in-process (one whole run each, in one program), and
// the tables of "transit.tab" are run as a scanner: the first token found
// must be exactly the reference's match.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/Run.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// One line of the test data. The offsets are bytes into the subject with the end exclusive, so
// (1,3) in "xab" covers "ab". A NOMATCH line leaves both at -1, the same values the scan in the
// test starts from, so both outcomes go through one comparison. File and line serve only the
// failure messages.
struct Case {
    std::string file;
    int line;
    std::string pattern;  // translated
    std::string subject;
    int start = -1, end = -1;  // -1: no match
};

// ERE -> our syntax, or false when the pattern is outside the shared subset.
bool translate(const std::string& ere, std::string& out) {
    out.clear();
    int depth = 0;
    // Cleared after '(', '|' and after a postfix operator itself, so "a**" and "a+?" are refused.
    bool can_postfix = false;  // an operand stands right before
    // It starts out true, which makes a leading '|' as well as "a||b" fail, and it must be false
    // again at the end.
    bool after_bar = true;     // at the start of an alternative
    for (std::size_t i = 0; i < ere.size(); ++i) {
        char c = ere[i];
        if (c == '\\') {
            // A backslash before a letter or digit is refused, as is one that ends the pattern.
            // Before punctuation the pair is copied unchanged, and the extra increment keeps the
            // escaped character from being read as an operator.
            if (i + 1 >= ere.size() || std::isalnum(static_cast<unsigned char>(ere[i + 1]))) return false;
            out += '\\';
            out += ere[++i];
            can_postfix = true, after_bar = false;
        } else if (c == '^' || c == '$' || c == '.' || c == '{' || c == '}') {
            return false;
        } else if (c == '(') {
            // Groups do not nest: a second '(' before the first is closed drops the pattern, so
            // depth is only ever 0 or 1.
            if (depth > 0 || i + 1 >= ere.size() || ere[i + 1] == ')') return false;
            if (ere[i + 1] == '|' || ere[i + 1] == '*' || ere[i + 1] == '+' || ere[i + 1] == '?') return false;
            ++depth, out += c, can_postfix = false, after_bar = true;
        } else if (c == ')') {
            // after_bar is still true in "(a|)", so an empty last alternative is refused here.
            if (depth == 0 || after_bar) return false;
            --depth, out += c, can_postfix = true;
        } else if (c == '|') {
            if (after_bar) return false;
            out += c, can_postfix = false, after_bar = true;
        } else if (c == '*' || c == '+' || c == '?') {
            if (!can_postfix) return false;
            out += c, can_postfix = false;
        } else if (c == '[') {
            // The first ']' closes the class. In "[]a]" POSIX takes that bracket as a member, so a
            // ']' directly after '[' is refused instead of being misread.
            std::size_t close = ere.find(']', i + 1);
            if (close == std::string::npos || close == i + 1) return false;
            std::string members = ere.substr(i + 1, close - i - 1);
            // Negated classes, a trailing '-', and a '[' or backslash among the members fall
            // outside the subset. The '[' also covers forms such as "[[:alpha:]]".
            if (members[0] == '^' || members.back() == '-' || members.find_first_of("[\\") != std::string::npos)
                return false;
            out += "[" + members + "]";
            // Continue at the closing bracket; the loop's increment then steps past it.
            i = close;
            can_postfix = true, after_bar = false;
        } else if (c == ' ') {
            out += "\\ ", can_postfix = true, after_bar = false;
        } else if (c == ']') {
            out += c, can_postfix = true, after_bar = false;
        } else {
            out += c, can_postfix = true, after_bar = false;
        }
    }
    // Refuses an unclosed group and a trailing '|'. Callers must not use the output after false,
    // since it may hold a partial translation.
    return depth == 0 && !after_bar && !out.empty();
}

std::vector<Case> load_cases() {
    std::vector<Case> cases;
    const char* files[] = {"basic.dat",       "categorize.dat", "forcedassoc.dat", "leftassoc.dat",
                           "nullsubexpr.dat", "repetition.dat", "rightassoc.dat"};
    // Anchored at the start, so of "(0,2)(0,1)" only the first pair, the whole match, is read and
    // group positions are ignored.
    const std::regex match_pair(R"(^\((\d+),(\d+)\))");
    for (const char* name : files) {
        std::ifstream in(std::string(MORV_TESTDATA_DIR) + "/posix/" + name);
        std::string line, previous_pattern;
        // Each line is counted, skipped ones too, so the number in a failure message is the line
        // in the data file.
        for (int number = 1; std::getline(in, line); ++number) {
            std::vector<std::string> fields;
            std::stringstream split(line);
            // Columns may be set apart by several tabs, so the empty pieces between them are
            // dropped.
            for (std::string f; std::getline(split, f, '\t');)
                if (!f.empty()) fields.push_back(f);
            if (fields.size() < 4) continue;
            // "SAME" stands for the pattern of the line before.
            if (fields[1] == "SAME") fields[1] = previous_pattern;
            // Remembered before the filter on the kind of expression, so that "SAME" also works
            // after a line that is itself skipped.
            previous_pattern = fields[1];
            if (fields[0] != "E" && fields[0] != "BE") continue;
            Case c{name, number, "", fields[2] == "NULL" ? "" : fields[2]};
            // translate() fills the pattern of the case here; when it fails, the case is dropped.
            // A subject with a backslash is skipped, too.
            if (c.subject.find('\\') != std::string::npos || !translate(fields[1], c.pattern)) continue;
            std::smatch m;
            if (fields[3] == "NOMATCH") {
                cases.push_back(c);
            } else if (std::regex_search(fields[3], m, match_pair)) {
                c.start = std::stoi(m[1]), c.end = std::stoi(m[2]);
                if (c.end > c.start) cases.push_back(c);  // tokens are never empty
            }
        }
    }
    return cases;
}

// The tables of "transit.tab", run as the scanner runs them.
struct Tables {
    // One row per state: the accept value (0 for none), the index of its first pair, and its
    // number of pairs.
    std::vector<std::array<int, 3>> rows;
    // Each pair holds a character code and the state it leads to.
    std::vector<std::array<int, 2>> pairs;

    explicit Tables(const std::string& text) {
        std::size_t states = text.find("dfa_states");
        std::size_t table = text.find("DFA_TABLE[][2]");
        std::regex triple(R"(\{(-?\d+), (-?\d+), (-?\d+)\})"), pair(R"(\{(-?\d+), (-?\d+)\})");
        // The text is cut at the pair table so that each expression scans only its own part. If a
        // heading is missing, substr throws instead of giving empty tables.
        std::string row_text = text.substr(states, table - states);
        for (std::sregex_iterator it(row_text.begin(), row_text.end(), triple), end; it != end; ++it)
            rows.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
        std::string pair_text = text.substr(table);
        for (std::sregex_iterator it(pair_text.begin(), pair_text.end(), pair), end; it != end; ++it)
            pairs.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    }

    // Length of the longest non-empty token at from, 0 when none starts there.
    int longest(const std::string& s, std::size_t from) const {
        int state = 0, best = 0;
        for (std::size_t i = from; i < s.size(); ++i) {
            // Bytes above 127 become negative codes, hence the optional minus sign in the
            // expressions above.
            int code = static_cast<signed char>(s[i]), next = -1;
            for (int k = 0; k < rows[state][2] && next < 0; ++k)
                if (pairs[rows[state][1] + k][0] == code) next = pairs[rows[state][1] + k][1];
            if (next < 0) break;
            state = next;
            // An accepting state does not end the scan. For a|ab on "abc", best is 1 after "a" and
            // 2 after "ab"; "c" has no pair, so 2 is returned.
            if (rows[state][0] != 0) best = static_cast<int>(i - from + 1);
        }
        return best;
    }
};

TEST(Reference, FirstTokenIsTheLeftmostLongestMatch) {
    std::vector<Case> cases = load_cases();
    // A data file that cannot be opened simply yields no cases, so this count is what stops the
    // test from passing with nothing checked.
    ASSERT_GT(cases.size(), 100u) << "test data not found or not translated";
    ScratchDir dir;
    dir.write_skeletons();
    int checked = 0;
    for (const Case& c : cases) {
        dir.write("spec.l", "%%\np " + c.pattern + "\n%%\n{p} return \"p\";\n%%\n");
        // Writable arrays, because argv needs char*, not string literals. "-k" keeps transit.tab
        // for reading after the run, and "-c" stops letters from being folded.
        char arg0[] = "morv", arg1[] = "spec.l", arg2[] = "-k", arg3[] = "-c";
        char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
        std::FILE* messages = std::tmpfile();
        int status = run_with(4, argv, messages);
        std::fclose(messages);
        ASSERT_EQ(status, 0) << c.file << ":" << c.line << " " << c.pattern;
        Tables tables(dir.read("transit.tab"));
        int start = -1, end = -1;
        // The lowest offset with a token wins, which gives "leftmost"; longest() gives the length.
        // For ab on "xab", offset 0 returns 0 and offset 1 returns 2, so start is 1 and end is 3.
        for (std::size_t i = 0; i < c.subject.size() && start < 0; ++i)
            if (int n = tables.longest(c.subject, i)) start = static_cast<int>(i), end = start + n;
        EXPECT_EQ(start, c.start) << c.file << ":" << c.line << " pattern " << c.pattern << " subject " << c.subject;
        EXPECT_EQ(end, c.end) << c.file << ":" << c.line << " pattern " << c.pattern << " subject " << c.subject;
        ++checked;
    }
    std::printf("%d reference cases checked\n", checked);
}

}  // namespace
}  // namespace morv::test
