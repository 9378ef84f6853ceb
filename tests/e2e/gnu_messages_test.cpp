// --gnu-messages: every error message once more on standard error in the
// form editors read (FILE:LINE:COLUMN: error: TEXT, or FILE: error: TEXT
// without a line), while standard output and the exit status stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

struct MessageCase {
    const char* name;
    const char* spec;  // written to spec.l
    const char* args;  // after the specification's name
    const char* err;
    const char* before = "";  // shell text before the command
};

const MessageCase kCases[] = {
    {"DefinitionErrors", "%%\nd [a\nn {x}\n%%\n{d} ;\n%%\n", "",
     "spec.l:2:4: error: Expecting ']'\nspec.l:3:5: error: Unkown definition name x\n"},
    {"RuleError", "%%\n%%\nX ;\n{q} ;\n%%\n", "", "spec.l:4:1: error: Unknown name string - q\n"},
    {"TreeErrorGetsTheRuleLine", "%%\ne a|\n%%\n{e} ;\n%%\n", "",
     "spec.l:4:1: error: empty stack in init '|' left_child\nspec.l:4:1: error: empty stack in init '.' left_child\n"},
    {"AfterAFourthSeparator", "%%\n%%\nX ;\n%%\n%%\nzz\n", "",
     "spec.l:6:1: error: Unknown command - %%\nspec.l: error: Wrong input file format - 3 '%%' is expected\n"},
    {"MissingSpecification", nullptr, "", "spec.l: error: Open file spec.l error: No such file or directory\n"},
    {"DirectoryAsOutput", "%%\n%%\nX ;\n%%\n", "sub", "sub: error: Open file sub error: Is a directory\n"},
    {"OutputCannotBeWritten", "%%\n%%\nX ;\n%%\n", "out.c",
     "out.c: error: cannot write out.c: File too large\n", "ulimit -f 4; "},
    {"UnknownOption", "%%\n%%\nX ;\n%%\n", "-q", "spec.l: error: Unknown option -q\n"},
};

class GnuMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(GnuMessages, RepeatEveryErrorOnStandardError) {
    const MessageCase& c = GetParam();
    GeneratedScanner scanner;
    scanner.shell("mkdir sub");
    std::string command = std::string(c.before) + "'" + MORV_EXE + "' spec.l " + c.args + " --no-warnings";
    if (c.spec) scanner.dir().write("spec.l", c.spec);
    Outcome plain = scanner.shell(command);
    Outcome gnu = scanner.shell(command + " --gnu-messages");
    EXPECT_EQ(gnu.err, c.err);
    EXPECT_EQ(gnu.out, plain.out);
    EXPECT_EQ(gnu.status, plain.status);
}

INSTANTIATE_TEST_SUITE_P(Table, GnuMessages, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST(GnuMessagesLongLine, ColumnCountsFromTheLineStart) {
    GeneratedScanner scanner;
    // The second piece of the line starts at column 256 and is a definition of its own.
    std::string line = "d" + std::string(254, 'A') + "e [a";
    scanner.dir().write("spec.l", "%%\n" + line + "\n%%\nX ;\n%%\n");
    Outcome r = scanner.shell(std::string("'") + MORV_EXE + "' spec.l --gnu-messages --no-warnings");
    EXPECT_EQ(r.err, "spec.l:2:259: error: Expecting ']'\n");
}

}  // namespace
}  // namespace morv::test
