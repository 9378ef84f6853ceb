// The trace of a scanner compiled with -DMORV_TRACE: one line per token
// (also one whose action is empty, which direct code otherwise passes over)
// and per unexpected byte, with the rule's line and pattern from the table
// of --rule-table, to standard error or the stream MORV_TRACE_STREAM names;
// without the macro the table makes no code.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

const char* const kSpec = R"spec(#include <stdio.h>
%%
letter [A-Z]
word {letter}+
blank [ \n]+
%%
{word} return "WORD";
"? return "QUOTE";
{blank}
%%
)spec";

const char* const kModes[] = {"", "--direct", "--reentrant", "--direct --reentrant --warning-free"};

const char* const kInput = "AB \"?\n#\tC";

class Trace : public ::testing::TestWithParam<const char*> {
protected:
    Outcome traced(const std::string& options, const std::string& header = "") {
        Outcome generated = scanner.generate(header + kSpec, std::string("lexer.c ") + options + " " + GetParam());
        if (generated.status != 0) return generated;
        Outcome compiled = scanner.compile("lexer.c", "-DMORV_TRACE");
        if (compiled.status != 0 || !scanner.unknown_warnings(compiled).empty()) return compiled;
        return scanner.scan(kInput);
    }
    GeneratedScanner scanner;
};

TEST_P(Trace, OneLinePerTokenWithTheRulesLineAndPattern) {
    Outcome r = traced("--rule-table");
    EXPECT_EQ(r.err,
              "1:1\trule 1 (line 7: {word})\tAB\treturned\n"
              "1:3\trule 3 (line 9: {blank})\t \tno value\n"
              "1:4\trule 2 (line 8: \"?)\t\"?\treturned\n"
              "1:6\trule 3 (line 9: {blank})\t\\n\tno value\n"
              "2:1\tunexpected\t#\n"
              "2:1: unexpected character #\n"
              "2:2\tunexpected\t\\t\n"
              "2:2: unexpected character \\t\n"
              "2:3\trule 1 (line 7: {word})\tC\treturned\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_P(Trace, WithoutTheTableTheRuleNumberOnly) {
    Outcome r = traced("");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n', r.err.find('\n') + 1) + 1),
              "1:1\trule 1\tAB\treturned\n1:3\trule 3\t \tno value\n");
}

TEST_P(Trace, ToTheStreamTheProgramNames) {
    Outcome r = traced("--rule-table", "#define MORV_TRACE_STREAM stdout\n");
    EXPECT_NE(r.out.find("1:1\trule 1 (line 8: {word})\tAB\treturned\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "2:1: unexpected character #\n2:2: unexpected character \\t\n");
}

// Without MORV_TRACE the table of --rule-table is no code or data at all.
TEST_P(Trace, TableWithoutTheMacroMakesNoCode) {
    std::string objects[2];
    for (int table = 0; table < 2; table++) {
        ASSERT_EQ(scanner.generate(kSpec, std::string("lexer.c ") + (table ? "--rule-table " : "") + GetParam()).status,
                  0);
        Outcome built = scanner.shell(
            "cc -O2 -c -o lexer.o lexer.c 2>/dev/null && objcopy -O binary -j .text -j .rodata "
            "-j .data lexer.o sections.bin");
        ASSERT_EQ(built.status, 0) << built.err;
        objects[table] = scanner.dir().read("sections.bin");
    }
    EXPECT_FALSE(objects[0].empty());
    EXPECT_EQ(objects[0], objects[1]);
}

INSTANTIATE_TEST_SUITE_P(Scanner, Trace, ::testing::ValuesIn(kModes), NamedByOptions());

}  // namespace
}  // namespace morv::test
