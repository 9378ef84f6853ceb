// morv OLD --diff NEW as a user runs it: the answer on standard output, the
// exit status of cmp (0 alike, 1 different, 2 any error, a command-line
// error included), the same options for both specifications, and no file
// left behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/FilesLeft.h"
#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const char* const kOld =
    "%%\nident [A-Z][A-Z0-9]*\nblank [ \\n]+\n%%\nIF return \"IF\";\n{ident} return \"ID\";\n"
    "{blank}\n%%\n";
// The same rules with {ident} ahead of IF, so the input IF gives the value ID and every other
// input reads as under kOld.
const char* const kNew =
    "%%\nident [A-Z][A-Z0-9]*\nblank [ \\n]+\n%%\n{ident} return \"ID\";\nIF return \"IF\";\n"
    "{blank}\n%%\n";

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by
// another. old.l and new.l exist in every test, which is why each expected set of files includes
// them.
class DiffRun : public ::testing::Test {
protected:
    void SetUp() override {
        scanner.dir().write("old.l", kOld);
        scanner.dir().write("new.l", kNew);
    }
    // The arguments are pasted into a shell command as they stand, so a caller must quote a path
    // that may hold spaces.
    Outcome diff(const std::string& arguments) { return scanner.shell(quoted_morv() + " " + arguments); }

    GeneratedScanner scanner;
};

TEST_F(DiffRun, NamesAShortestInputAndTheTokenOnEachSide) {
    Outcome r = diff("old.l --diff new.l");
    EXPECT_EQ(r.out,
              "old.l and new.l tokenize \"IF\" differently (2 bytes; no shorter input tells them apart)\n"
              "token 1 at 1:1:\n"
              "  old.l: \"IF\" rule 1 IF, value IF\n"
              "  new.l: \"IF\" rule 1 {ident}, value ID\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"old.l", "new.l"}));
}

TEST_F(DiffRun, AlikeExitsZero) {
    // One more line feed at the end makes the files differ as bytes while their rules stay equal.
    scanner.dir().write("same.l", std::string(kOld) + "\n");
    Outcome r = diff("old.l --diff same.l -k -h -s3 --header-file h.h --depfile d.d --line-directives");
    EXPECT_EQ(r.out, "old.l and same.l tokenize every input alike\n");
    EXPECT_EQ(r.status, 0);
    // h.h and d.d are absent although the options name them: a comparison writes no output.
    EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"old.l", "new.l", "same.l"}));
}

TEST_F(DiffRun, BothSpecificationsGetTheSameOptions) {
    scanner.dir().write("a.l", "%%\n%%\nif return \"IF\";\n%%\n");
    scanner.dir().write("b.l", "%%\n%%\nIF return \"IF\";\n%%\n");
    EXPECT_EQ(diff("a.l --diff b.l").status, 0);  // both folded to upper case
    // With -c the case counts. One letter is unexpected on both sides, so two bytes are the least;
    // if and IF would both do, so only the length is checked.
    Outcome r = diff("a.l --diff b.l -c");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("differently (2 bytes;"), std::string::npos) << r.out;
}

TEST_F(DiffRun, ASkippedTokenDiffersFromAnUnexpectedByte) {
    scanner.dir().write("a.l", "%%\n%%\nx ;\n%%\n");
    scanner.dir().write("b.l", "%%\n%%\ny ;\n%%\n");
    Outcome r = diff("a.l --diff b.l -c");
    // y would tell the two apart in one byte as well; the expected text fixes the answer to x.
    EXPECT_EQ(r.out,
              "a.l and b.l tokenize \"x\" differently (1 byte; no shorter input tells them apart)\n"
              "token 1 at 1:1:\n"
              "  a.l: \"x\" rule 1 x, skipped\n"
              "  b.l: \"x\" unexpected character\n");
    EXPECT_EQ(r.status, 1);
}

// Two specifications that part by the action of one rule only: actions
// that do nothing are alike; where both sides would read the same, their
// action texts follow.
struct ActionCase {
    const char* old_rule;
    const char* new_rule;
    // This also settles the expected status: 1 when there is text, 0 when it is empty.
    const char* tokens;  // the two token lines, or "" for alike
};

// Spacing before a semicolon does not matter for 0 and NULL, but it does make two equal return
// values differ by their texts. A comment after the return keeps the action from being read as a
// plain value, so its whole text is shown.
const ActionCase kActionCases[] = {
    {"x", "x ;", ""},
    {"x return 0;", "x  return NULL ;", ""},
    {"x TOK(1002);", "x TOK(1003);",
     "  a.l: \"x\" rule 1 x, action TOK(1002);\n  b.l: \"x\" rule 1 x, action TOK(1003);\n"},
    {"x n++;", "x m++;",
     "  a.l: \"x\" rule 1 x, skipped (action n++;)\n  b.l: \"x\" rule 1 x, skipped (action m++;)\n"},
    {"x", "x n++;", "  a.l: \"x\" rule 1 x, skipped (no action)\n  b.l: \"x\" rule 1 x, skipped (action n++;)\n"},
    {"x return \"X\";", "x return \"X\"; /* the same */",
     "  a.l: \"x\" rule 1 x, value X\n  b.l: \"x\" rule 1 x, action return \"X\"; /* the same */\n"},
    {"x return \"X\";", "x  return \"X\" ;",
     "  a.l: \"x\" rule 1 x, value X (action return \"X\";)\n"
     "  b.l: \"x\" rule 1 x, value X (action return \"X\" ;)\n"},
};

TEST_F(DiffRun, ActionsThatPartShowTheirTexts) {
    for (const ActionCase& c : kActionCases) {
        // Each round overwrites both files, so the cases can share one directory.
        scanner.dir().write("a.l", std::string("%%\n%%\n") + c.old_rule + "\n%%\n");
        scanner.dir().write("b.l", std::string("%%\n%%\n") + c.new_rule + "\n%%\n");
        Outcome r = diff("a.l --diff b.l -c");
        const std::string expected =
            *c.tokens ? std::string(
                            "a.l and b.l tokenize \"x\" differently (1 byte; no shorter input tells them "
                            "apart)\ntoken 1 at 1:1:\n") +
                            c.tokens
                      : "a.l and b.l tokenize every input alike\n";
        EXPECT_EQ(r.out, expected) << c.old_rule << " / " << c.new_rule;
        EXPECT_EQ(r.status, *c.tokens ? 1 : 0) << c.old_rule << " / " << c.new_rule;
    }
}

struct ErrorCase {
    const char* arguments;
    const char* in_messages;  // on standard output or standard error
};

// An unknown option ends an ordinary run with 1, but here 1 means different, so even a --diff that
// lacks its value must give 2.
const ErrorCase kErrors[] = {
    {"old.l --diff missing.l", "[MORV] Error: Open file missing.l error."},
    {"missing.l --diff new.l", "[MORV] Error: Open file missing.l error."},
    {"old.l --diff new.l --bogus", "[MORV] Error: Unknown option --bogus"},
    {"old.l --diff", "[MORV] Error: Option --diff needs a value"},
    {"old.l --diff two.l", "[MORV] Error: Wrong input file format"},
    {"old.l --diff bad.l", "morv: error: bad.l has errors; nothing is compared"},
    {"old.l --diff bad.l -e", "morv: error: bad.l has errors; nothing is compared"},
    {"old.l --diff new.l --try old.l", "--try does not go with it"},
    {"old.l --diff new.l --examples", "--examples does not go with it"},
    {"old.l --diff new.l --graph g.dot", "--graph does not go with it"},
    {"old.l --diff new.l --stats", "--stats does not go with it"},
    {"old.l --diff new.l --max-states 0", "--max-states needs a number"},
};

TEST_F(DiffRun, EveryErrorExitsTwoAndLeavesNoFile) {
    // two.l stops after its second %% line, and bad.l never closes the bracket of its definition.
    // Both are written before the loop because the file check in each round expects them.
    scanner.dir().write("two.l", "%%\n%%\n");
    scanner.dir().write("bad.l", "%%\nd [A\n%%\n{d} ;\n%%\n");
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.arguments);
        Outcome r = diff(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE((r.out + r.err).find(c.in_messages), std::string::npos) << r.out << r.err;
        // The directory is shared by all cases, so a file left by one run also fails the rounds
        // after it.
        EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"old.l", "new.l", "two.l", "bad.l"}));
    }
}

TEST_F(DiffRun, TheExamplesAreAlikeWithThemselves) {
    for (const char* name : {"clike/clike.l", "calc/calc.l", "keywords/keywords.l"}) {
        const std::string path = std::string("'") + MORV_SOURCE_DIR + "/examples/" + name + "'";
        // The same path stands on both sides, so a reported difference could come only from the
        // comparison itself.
        Outcome r = diff(path + " --diff " + path);
        EXPECT_EQ(r.status, 0) << name << r.out << r.err;
    }
}

}  // namespace
}  // namespace morv::test
