// --examples: every text it prints, fed alone to the compiled scanner, is one
// token of its rule (the examples' actions are rewritten to name their rule);
// and the reasons it gives for rules without a text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// A final newline adds no empty last line, while empty lines in between are kept.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The specification with every rule's action replaced by return "Rk";.
std::string naming_rules(const std::string& spec) {
    std::string out;
    // The section is the number of "%%" lines passed: 1 holds the definitions, 2 the rules, 3 the
    // user code. Only lines of section 2 are rewritten.
    int section = 0, rule = 0;
    for (const std::string& line : lines_of(spec)) {
        if (line.compare(0, 2, "%%") == 0 && (line.size() == 2 || line[2] == ' ')) ++section;
        else if (section == 2 && !line.empty()) {
            // The pattern ends at the first blank, so it must not hold one itself, and each action
            // must fit on its rule's line, or the numbers drift from the scanner's. As the second
            // rule, "{id} ;" becomes {id} return "R2";.
            out += line.substr(0, line.find(' ')) + " return \"R" + std::to_string(++rule) + "\";\n";
            continue;
        }
        out += line + "\n";
    }
    return out;
}

// The bytes of a text written as the listing writes it.
std::string unescaped(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'x') {
            // In "\x41" i stands at the x: the two digits after it give the byte 0x41, and i moves
            // to the last digit, which the loop's own step then passes.
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
    }
    return bytes;
}

class BundledExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(BundledExamples, EachTextIsOneTokenOfItsRule) {
    const BundledExample example(GetParam());
    const std::string& options = example.options;
    GeneratedScanner scanner;
    // The listing and the scanner come from the same rewritten text, so the rule numbers of both
    // agree.
    const std::string spec = naming_rules(example.spec);
    Outcome printed = scanner.generate(spec, options + " --examples");
    ASSERT_EQ(printed.status, 0) << printed.out << printed.err;
    ASSERT_EQ(scanner.generate(spec, options).status, 0);
    ASSERT_EQ(scanner.compile().status, 0);
    const std::vector<std::string> lines = lines_of(printed.out);
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // A line holds the rule's number, its pattern and the text, parted by tabs.
        const std::size_t rule_end = line.find('\t'), pattern_end = line.find('\t', rule_end + 1);
        const std::string rule = line.substr(0, rule_end), text = line.substr(pattern_end + 1);
        // A reason in place of a text is no input to scan, so the test stops here: each rule of a
        // bundled example needs a text.
        ASSERT_NE(text.compare(0, 5, "none:"), 0) << line;
        Outcome scanned = scanner.scan(unescaped(text));
        // The scanner's listing escapes the token too, so the text is compared as printed. A text
        // cut into two tokens, or taken by another rule, gives a different output.
        EXPECT_EQ(scanned.out, "1:1\tR" + rule + "\t" + text + "\n") << line;
        EXPECT_EQ(scanned.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledExamples, ::testing::ValuesIn(kBundledExamples), NamedByText());

struct ExampleCase {
    const char* name;
    const char* body;  // definitions, "%%", rules
    const char* options;
    const char* out;
};

// Among equally short texts the lowest byte is expected: the blanks of {ws} give a tab, not a
// newline or a space.
const ExampleCase kCases[] = {
    {"ShortestFirstLettersAndDigits",
     "id [A-Z_][A-Z0-9_]*\nnum [0-9]+\nws [ \\t\\n]+\n%%\nIF ;\n{id} ;\n{num} ;\n{ws} ;\n", "",
     "1\tIF\tIF\n2\t{id}\tA\n3\t{num}\t0\n4\t{ws}\t\\t\n"},
    {"Reasons", "id [A-Z]+\nlow [a-z]\nopt [A]?\n%%\n{id} ;\nAB ;\n{low} ;\n{opt} ;\n", "",
     "1\t{id}\tA\n2\tAB\tnone: rule 1 \"{id}\" takes \"AB\" first\n3\t{low}\tnone: its texts need a letter a to z, "
     "and without -c the input's letters arrive as upper case\n4\t{opt}\tnone: rule 1 \"{id}\" takes \"A\" first\n"},
    {"OptionalBeaten", "e [A]*\nnone [B]?\n%%\n{e} ;\nB ;\n{none} ;\n", "-c",
     "1\t{e}\tA\n2\tB\tB\n3\t{none}\tnone: rule 2 \"B\" takes \"B\" first\n"},
    {"EscapedTexts", "nl [\\n]\nhi [\\x]\n%%\n{nl} ;\n\\ ;\n", "-c", "1\t{nl}\t\\n\n2\t\\\\\t\\\\\n"},
};

class ExampleTexts : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTexts, AreShortestOrSayWhyNot) {
    const ExampleCase& c = GetParam();
    GeneratedScanner scanner;
    Outcome r = scanner.generate(std::string("%%\n") + c.body + "%%\n", std::string(c.options) + " --examples");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, 0);
    // With --examples the run only prints; no scanner is written.
    EXPECT_FALSE(scanner.dir().exists("lexer.c"));
}

INSTANTIATE_TEST_SUITE_P(Table, ExampleTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExampleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morv::test
