// The whole run as a user sees it: command line, sections, messages, files
// and exit statuses of the real executable, in a temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/CaseNames.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// Compared byte for byte with the whole standard output of a run without arguments. The list has
// no -k, although the program takes it, so a usage text that starts to list it must be changed
// here as well.
const char* const kUsage =
    "What?!  Please use \"MORV morv_inf [morv_outf] [options]\".\n"
    "The [options] are: \n"
    "-n.....No main function is generated\n"
    "-m......Messages from the MORV\n"
    "-e......Exit on error\n"
    "-c......Case sensitive token\n"
    "-sN.....Version number N\n"
    "-h......Generate DFA data file\n";

// With the tail below, this frames the expected transit.act: a test joins head, its own cases and
// tail and compares the whole file. The suffix 0 is the version of a run without -s, so these
// constants don't fit a run with another number.
const char* const kActionHead =
    "\n#define TRANSITION_ACTION transition_action0\nchar* TRANSITION_ACTION (int fstate) \n{\nswitch (fstate)\n{\n";
const char* const kActionTail = "};\nreturn 0;\n};\n";

// GoogleTest builds a new fixture object for each test, so each test has a RunDir of its own. Runs
// inside one test share that directory, and files left by an earlier run are still there when a
// later one is checked.
class Run : public ::testing::Test {
protected:
    void SetUp() override { dir.write_skeletons(); }

    // Takes the specification as text; the arguments are those that follow its name. Tests that
    // choose the file name themselves, or run with no file at all, call dir.morv instead.
    RunResult morv(const std::string& spec, std::vector<std::string> args = {}) { return dir.morv_on(spec, args); }

    // The generated file up to the banner: the copied header section.
    std::string header_of(const std::string& name = "lexer.c") {
        std::string text = dir.read(name);
        return text.substr(0, text.find("/****"));
    }

    RunDir dir;
};

// The tests here expect two failure statuses: 1 for a refused command line, a file name conflict
// or a wrong count of separators, and 2 for files that cannot be opened or written and for errors
// inside the specification.
TEST_F(Run, NoArgumentsPrintsUsage) {
    RunResult r = dir.morv({});
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.status, 1);
}

// The -k stands where an output name could stand, yet the only report is about the missing file,
// so it was taken as an option.
TEST_F(Run, MissingSpecificationFile) {
    RunResult r = dir.morv({"nothere.l", "-k"});
    EXPECT_EQ(r.out, "[MORV] Error: Open file nothere.l error.\n");
    EXPECT_EQ(r.status, 2);
}

TEST_F(Run, KeepOptionIsAcceptedThoughUnlisted) {
    RunResult r = morv("%%\n%%\n%%\n", {"-k"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.exists("transit.act"));
    EXPECT_TRUE(dir.exists("morv.tmp"));
    EXPECT_TRUE(dir.exists("transit.tab"));
}

// Counterpart of the test above: the same empty specification without -k leaves only the scanner
// of the three working files and lexer.c, and prints nothing because -m is absent too.
TEST_F(Run, TemporaryFilesAreRemovedWithoutKeep) {
    RunResult r = morv("%%\n%%\n%%\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(dir.exists("transit.act"));
    EXPECT_FALSE(dir.exists("morv.tmp"));
    EXPECT_FALSE(dir.exists("transit.tab"));
    EXPECT_TRUE(dir.exists("lexer.c"));
}

TEST_F(Run, OutputNameThenOption) {
    RunResult r = morv("%%\n%%\n%%\n", {"out.c", "-m"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.exists("out.c"));
    EXPECT_FALSE(dir.exists("lexer.c"));
    EXPECT_NE(r.out.find("Generating out.c\n"), std::string::npos) << r.out;
}

// The default name is printed with five trailing blanks, while the file on disk is plain lexer.c.
// A name given by the user, as in the test above, is printed without padding.
TEST_F(Run, DefaultNameIsShownAsStored) {
    RunResult r = morv("%%\n%%\n%%\n", {"-m"});
    EXPECT_NE(r.out.find("Generating lexer.c     \n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Closing all files... DONE!\n"), std::string::npos) << r.out;
}

// An output name is recognised only directly after the specification. Once an option has been
// read, out.c is judged as an option and refused.
TEST_F(Run, OutputNameInOptionPositionIsUnknownOption) {
    RunResult r = morv("%%\n%%\n%%\n", {"-m", "out.c"});
    EXPECT_EQ(r.out, "[MORV] Error: Unknown option out.c\n");
    EXPECT_EQ(r.status, 1);
}

// "-mx" works as -m and "-kabc" as -k, which the kept transit.act shows. Letter case still counts,
// so -M is unknown.
TEST_F(Run, OptionsMatchOnTheirFirstTwoCharacters) {
    RunResult r = morv("%%\n%%\n%%\n", {"-mx", "-kabc"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.exists("transit.act"));
    EXPECT_EQ(morv("%%\n%%\n%%\n", {"-M"}).out, "[MORV] Error: Unknown option -M\n");
}

struct VersionCase {
    std::vector<std::string> args;
    const char* name_in_output;
};

// Deriving from Run gives the parameterized tests the same directory, skeletons and helpers as the
// plain ones.
class Version : public Run, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Version, SuffixOfEveryName) {
    std::vector<std::string> args = GetParam().args;
    // Without -k the run would remove transit.act before it can be read below.
    args.push_back("-k");
    RunResult r = morv("%%\n%%\nx\n%%\n", args);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string act = dir.read("transit.act");
    // The line feed here and the semicolon in the next check close the suffix. Without them an
    // expected "1" would also match "12", and "4" would match "4z".
    EXPECT_NE(act.find(std::string("transition_action") + GetParam().name_in_output + "\n"), std::string::npos);
    EXPECT_NE(dir.read("lexer.c").find(std::string("static int line") + GetParam().name_in_output + ";"),
              std::string::npos);
}

// A bare -s leaves the number as it was: 0 at the start, but 12 after -s12. Otherwise the last
// option wins, a blank before the digits is skipped ("-s 5" is one argument), reading stops at the
// first other character ("-s4z" gives 4), and no digits at all give 0.
INSTANTIATE_TEST_SUITE_P(Numbers, Version,
                         ::testing::Values(VersionCase{{"-s7"}, "7"}, VersionCase{{"-s"}, "0"},
                                           VersionCase{{"-sx"}, "0"}, VersionCase{{"-s12", "-s"}, "12"},
                                           VersionCase{{"-s3", "-s 5"}, "5"}, VersionCase{{"-s4z"}, "4"}),
                         named_by(&VersionCase::args));

TEST_F(Run, NegativeVersionIsRejectedBeforeAnyFileIsMade) {
    RunResult r = morv("%%\n%%\n%%\n", {"-s-3"});
    EXPECT_EQ(r.status, 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Together with the count of one line feed it demands a single report while leaving its
    // wording open.
    EXPECT_EQ(r.out.rfind("[MORV] Error: ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_FALSE(dir.exists("transit.act"));
    EXPECT_FALSE(dir.exists("lexer.c"));
}

TEST_F(Run, WrongNumberOfSeparators) {
    RunResult two = morv("%%\n%%\n");
    EXPECT_EQ(two.out, "[MORV] Error: Wrong input file format - 3 '%%' is expected\n");
    EXPECT_EQ(two.status, 1);
    RunResult four = morv("%%\n%%\n%%\n%%\nmore\n%%\nagain\n");
    EXPECT_EQ(four.out,
              "[MORV] Error: Unknown command - %% at line 5 column 0\n"
              "[MORV] Error: Unknown command - %% at line 7 column 0\n"
              "[MORV] Error: Wrong input file format - 3 '%%' is expected\n");
    EXPECT_EQ(four.status, 1);
}

// A separator starts in the first column and is followed by white space or the line end. The first
// three lines fail this and stay in the header; "%% trailing text" and the two plain ones make up
// the required three.
TEST_F(Run, WhatCountsAsASeparator) {
    RunResult r = morv(" %%\n%%x\n%%%\n%% trailing text\n%%\n%%\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(header_of(), " %%\n%%x\n%%%\n");
}

TEST_F(Run, EmptyLinesVanishAndBlankLinesAreCopied) {
    RunResult r = morv("a\n\n   \nb\n%%\n%%\n%%\n\nuser\n\n", {"-k"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(header_of(), "a\n   \nb\n");
    EXPECT_EQ(dir.read("morv.tmp"), "user\n");
}

// Blanks before the pattern are skipped, and one blank after it ends it; further blanks belong to
// the action, so "if" with three blanks gives an action that begins with two. The "%d%s" must
// arrive unchanged, which fails if an action is ever used as a printf format. A rule without an
// action still gets its case, with an empty line.
TEST_F(Run, RuleLinesGiveCasesInTheActionFile) {
    RunResult r = morv("%%\n%%\n  abc x\nif   return \"%d%s\";\nnoaction\n%%\n", {"-k"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(dir.read("transit.act"), std::string(kActionHead) +
                                           "case 1:\nx\n      break;\n"
                                           "case 2:\n  return \"%d%s\";\n      break;\n"
                                           "case 3:\n\n      break;\n" +
                                           kActionTail);
}

// A rule that fails takes no case number: {nothing} is reported and {d} becomes case 1, not 2. The
// file is still closed by its tail although the run ends with status 2.
TEST_F(Run, UndefinedReferenceKeepsTheActionFileConsistent) {
    RunResult r = morv("%%\nd [0-9]\n%%\n{nothing} a\n{d} b\n%%\n", {"-k"});
    EXPECT_EQ(r.out, "[MORV] Error: Unknown name string - nothing at line 4 column 5\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dir.read("transit.act"), std::string(kActionHead) + "case 1:\nb\n      break;\n" + kActionTail);
}

// Both names are undefined, so a second report for y would show that the run went on.
TEST_F(Run, ExitOnErrorStopsAtTheFirstReport) {
    RunResult r = morv("%%\n%%\n{x} a\n{y} b\n%%\n", {"-e"});
    EXPECT_EQ(r.out, "[MORV] Error: Unknown name string - x at line 3 column 0\n");
    EXPECT_EQ(r.status, 2);
}

TEST_F(Run, FinalLineWithoutLineFeed) {
    RunResult r = morv("%%\n%%\n%%\nlast", {"-k"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(dir.read("morv.tmp"), "last\n");
}

// Neither the carriage return nor Ctrl-Z reaches the output. The last line, cut off by Ctrl-Z
// before any line feed, is still completed with one.
TEST_F(Run, CarriageReturnsDroppedAndCtrlZEndsTheFile) {
    RunResult r = morv(
        "head\r\n%%\r\n%%\r\n%%\r\nuser\r\x1A"
        "ignored\n",
        {"-k"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(header_of(), "head\n");
    EXPECT_EQ(dir.read("morv.tmp"), "user\n");
}

// A header or user-code line over 254 characters is copied whole, while its
// pieces still count as lines; a further piece is no separator and no empty line.
TEST_F(Run, LongLineIsCopiedWholeAndCountedInPieces) {
    std::string line(600, 'x');
    // Pieces hold 255 characters, so the "%% z" falls exactly at the start of the second piece,
    // where it would pass for a separator if pieces were taken as lines.
    std::string separator_piece = std::string(255, 'y') + "%% z";
    // The 255 characters fill one piece and leave the line feed alone in the next, which would
    // look like an empty line and be dropped. The 600 characters above split into 255, 255 and 90.
    std::string empty_piece(255, 'w');
    const std::string spec =
        line + "\n" + separator_piece + "\n" + empty_piece + "\n%%\n%%\n%%\n" + line + "\n" + empty_piece + "\n";
    EXPECT_EQ(morv(spec, {"-k"}).status, 0);
    EXPECT_EQ(header_of(), line + "\n" + separator_piece + "\n" + empty_piece + "\n");
    EXPECT_EQ(dir.read("morv.tmp"), line + "\n" + empty_piece + "\n");
    // The header is lines 1 to 7 (3 + 2 + 2 pieces), the user code 11 to
    // 15, so a fourth "%%" is line 16 and "z" line 17.
    RunResult r = morv(spec + "%%\nz\n");
    EXPECT_NE(r.out.find("Unknown command - %% at line 17 "), std::string::npos) << r.out;

    // A last line of exactly one piece, without a line feed.
    EXPECT_EQ(morv("%%\n%%\n%%\n" + empty_piece, {"-k"}).status, 0);
    EXPECT_EQ(dir.read("morv.tmp"), empty_piece + "\n");
}

TEST_F(Run, WorkingFileThatCannotBeCreated) {
    RunResult missing_dir = morv("%%\n%%\n%%\n", {"no/such/dir/out.c"});
    EXPECT_EQ(missing_dir.out, "[MORV] Error: Open file no/such/dir/out.c error.\n");
    EXPECT_EQ(missing_dir.status, 2);
    // Kept working files reach the current directory by rename.
    std::system(("mkdir " + dir.file("transit.act")).c_str());
    RunResult directory = morv("%%\n%%\n%%\n", {"-k"});
    EXPECT_EQ(directory.out, "[MORV] Error: cannot write transit.act: Is a directory\n");
    EXPECT_EQ(directory.status, 2);
    // This has to be checked before the next run, which succeeds and creates lexer.c.
    EXPECT_FALSE(dir.exists("lexer.c"));
    // Without -k the run does not touch it.
    EXPECT_EQ(morv("%%\n%%\n%%\n").status, 0);
}

TEST_F(Run, LongOutputNameAndOptionAreTakenWhole) {
    std::string name(100, 'n');
    // The only digit that matters comes after 120 zeros, so an option cut to a fixed length would
    // give version 0 instead of 9.
    std::string option = "-s" + std::string(120, '0') + "9";
    RunResult r = morv("%%\n%%\n%%\n", {name + ".c", option, "-m"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(dir.exists(name + ".c"));
    EXPECT_NE(dir.read(name + ".c").find("static int line9;"), std::string::npos);
}

struct CollisionCase {
    std::vector<std::string> args;  // after the specification file
    const char* message;
};

// Each case gives the output name as its first argument, which the test name generator below
// relies on.
class FileRoles : public Run, public ::testing::WithParamInterface<CollisionCase> {};

// An output name that is a file the run reads or writes in another role
// would destroy it, or make the run copy a file into itself without end.
// A limit on the file size stops such a run should the check be missing.
TEST_P(FileRoles, OutputNameThatIsAnotherFileOfTheRunIsRejected) {
    const std::string spec = "head\n%%\n%%\nabc x;\n%%\n";
    dir.write("spec.l", spec);
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "spec.l");
    // The limit is set in the same shell command line, ahead of the program, so it applies to this
    // run only.
    RunResult r = dir.morv(args, "ulimit -f 2000 &&");
    EXPECT_EQ(r.out, GetParam().message);
    EXPECT_EQ(r.status, 1);
    // An unchanged specification shows that the refusal came before the output was opened for
    // writing, which would have emptied the file in the spec.l cases.
    EXPECT_EQ(dir.read("spec.l"), spec);
    EXPECT_FALSE(dir.exists("transit.act"));
}

// The message repeats the output name as typed and then the name of the file it collides with;
// transit.gen is printed with a trailing blank. The dfa tables count only under -h and carry the
// version number, so -s3 makes dfa3.tbl the reserved name and no -s makes it dfa0.tbl.
INSTANTIATE_TEST_SUITE_P(
    Names, FileRoles,
    ::testing::Values(
        CollisionCase{{"spec.l"}, "[MORV] Error: Output file spec.l would overwrite spec.l\n"},
        CollisionCase{{"./spec.l", "-m"}, "[MORV] Error: Output file ./spec.l would overwrite spec.l\n"},
        CollisionCase{{"morv.tmp"}, "[MORV] Error: Output file morv.tmp would overwrite morv.tmp\n"},
        CollisionCase{{"transit.act"}, "[MORV] Error: Output file transit.act would overwrite transit.act\n"},
        CollisionCase{{"transit.tab"}, "[MORV] Error: Output file transit.tab would overwrite transit.tab\n"},
        CollisionCase{{"regular.tmp"}, "[MORV] Error: Output file regular.tmp would overwrite regular.tmp\n"},
        CollisionCase{{"transit.gen"}, "[MORV] Error: Output file transit.gen would overwrite transit.gen \n"},
        CollisionCase{{"main.gen"}, "[MORV] Error: Output file main.gen would overwrite main.gen\n"},
        CollisionCase{{"dfa3.tbl", "-h", "-s3"}, "[MORV] Error: Output file dfa3.tbl would overwrite dfa3.tbl\n"},
        // Other spellings of files that do not exist yet.
        CollisionCase{{"./morv.tmp"}, "[MORV] Error: Output file ./morv.tmp would overwrite morv.tmp\n"},
        CollisionCase{{"./transit.act"}, "[MORV] Error: Output file ./transit.act would overwrite transit.act\n"},
        CollisionCase{{"sub/../transit.tab"},
                      "[MORV] Error: Output file sub/../transit.tab would overwrite transit.tab\n"},
        CollisionCase{{"./regular.tmp"}, "[MORV] Error: Output file ./regular.tmp would overwrite regular.tmp\n"},
        CollisionCase{{"./dfa0.tbl", "-h"}, "[MORV] Error: Output file ./dfa0.tbl would overwrite dfa0.tbl\n"}),
    // "./spec.l" names spec.l too: a name with a directory part says so.
    [](const ::testing::TestParamInfo<CollisionCase>& info) {
        // GoogleTest requires the generated names to be unique within the suite.
        const std::string& output = info.param.args[0];
        return (output.find('/') == std::string::npos ? "" : "Path_") + case_name(info.param.args);
    });

// The same names are free when their role is not in use: dfa0.tbl without -h, or with -s1, where
// the table has another number. The main.gen run stays last because it replaces the skeleton that
// a run with a main function needs.
TEST_F(Run, OutputNamesOfFilesTheRunDoesNotTouchAreAccepted) {
    EXPECT_EQ(morv("%%\n%%\n%%\n", {"dfa0.tbl"}).status, 0);
    EXPECT_EQ(morv("%%\n%%\n%%\n", {"dfa0.tbl", "-h", "-s1"}).status, 0);
    // Without a main function main.gen is not read (this overwrites it).
    EXPECT_EQ(morv("%%\n%%\n%%\n", {"main.gen", "-n"}).status, 0);
}

TEST_F(Run, SpecificationThatTheRunWouldOverwriteIsRejected) {
    const std::string spec = "%%\n%%\nabc x;\n%%\n";
    for (const char* name : {"morv.tmp", "transit.act", "transit.tab", "regular.tmp"}) {
        SCOPED_TRACE(name);
        dir.write(name, spec);
        RunResult r = dir.morv({name});
        EXPECT_EQ(r.out,
                  std::string("[MORV] Error: Specification file ") + name + " would be overwritten by the run\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(dir.read(name), spec);
        // Clears the name so that the next round does not start with a leftover specification in
        // the place of a working file.
        std::remove(dir.file(name).c_str());
    }
}

// On Linux, fopen can open a directory for reading and only the reads fail, so a successful open
// alone does not prove that there is a specification to read.
TEST_F(Run, SpecificationThatIsADirectoryCannotBeOpened) {
    std::system(("mkdir " + dir.file("specs")).c_str());
    RunResult r = dir.morv({"specs"});
    EXPECT_EQ(r.out, "[MORV] Error: Open file specs error.\n");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace morv::test

namespace morv::test {
namespace {

// The title becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TreeErrorCase {
    const char* title;
    const char* definitions;
    const char* messages;    // the run to its end
    const char* first_only;  // under -e
};

class TreeErrors : public Run, public ::testing::WithParamInterface<TreeErrorCase> {};

// Errors of the tree builder are errors of the specification: status 2 and
// no generated file, and under -e the run ends right after the first.
TEST_P(TreeErrors, CountAsErrors) {
    // The rule {d} refers to the definition under test, while the rule for B is sound, so the
    // errors come from the definitions alone.
    const std::string spec =
        std::string("%%\n") + GetParam().definitions + "%%\n{d} return \"D\";\nB return \"B\";\n%%\n";
    RunResult r = morv(spec);
    EXPECT_EQ(r.out, GetParam().messages);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(dir.exists("lexer.c"));
    // Runs in the same directory as before; the earlier check that lexer.c is absent makes the one
    // below a statement about this run.
    r = morv(spec, {"-e"});
    EXPECT_EQ(r.out, GetParam().first_only);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(dir.exists("lexer.c"));
}

const char* const kOrLeft = "[RETREE] Error: empty stack in init '|' left_child\n";
const char* const kConLeft = "[RETREE] Error: empty stack in init '.' left_child\n";

// In each case the text expected under -e is the first line of the full output. One fault can
// bring further reports: "a||b" gives two for '|' and then one for '.'. The empty group is already
// refused by the expression reader, so it has a single [MORV] message with a position and no
// report from the tree builder.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TreeErrors,
    ::testing::Values(TreeErrorCase{"TrailingBar", "d a|\n",
                                    "[RETREE] Error: empty stack in init '|' left_child\n"
                                    "[RETREE] Error: empty stack in init '.' left_child\n",
                                    kOrLeft},
                      TreeErrorCase{"DoubleBar", "d a||b\n",
                                    "[RETREE] Error: empty stack in init '|' left_child\n"
                                    "[RETREE] Error: empty stack in init '|' left_child\n"
                                    "[RETREE] Error: empty stack in init '.' left_child\n",
                                    kOrLeft},
                      TreeErrorCase{"EmptyGroup", "d ()\n", "[MORV] Error: expecting ')' at line 2 column 2\n",
                                    "[MORV] Error: expecting ')' at line 2 column 2\n"},
                      TreeErrorCase{"EmptyDefinitionReferenced", "e \nd a{e}\n",
                                    "[RETREE] Error: empty stack in init '.' left_child\n"
                                    "[RETREE] Error: empty stack in init '.' left_child\n",
                                    kConLeft}),
    [](const ::testing::TestParamInfo<TreeErrorCase>& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace morv::test
