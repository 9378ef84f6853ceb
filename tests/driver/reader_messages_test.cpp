// The expression reader's messages as the real executable prints them on
// standard output: text, line and column of every report, byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/RunDir.h"

namespace morv::test {
namespace {

class ReaderMessages : public ::testing::Test {
protected:
    void SetUp() override { dir.write_skeletons(); }

    // Runs a specification whose definitions section holds the given lines.
    RunResult run_definitions(const std::string& definitions, const std::vector<std::string>& options = {}) {
        dir.write("spec.l", "%%\n" + definitions + "%%\n%%\n");
        std::vector<std::string> args{"spec.l"};
        args.insert(args.end(), options.begin(), options.end());
        return dir.morv(args);
    }

    // The error lines, with the second line of a two-line report.
    static std::string reader_lines(const std::string& out) {
        std::istringstream in(out);
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[MORV] Error: ", 0) == 0 || line.rfind(" at line ", 0) == 0) kept += line + "\n";
        return kept;
    }

    RunDir dir;
};

TEST_F(ReaderMessages, EveryReaderErrorWithLineAndColumn) {
    RunResult r = run_definitions(
        "group (a(b))\n"
        "range [a-\n"
        "empty []]\n"
        "unknown {nope}\n"
        "brace x{group\n"
        "blanks   { no pe }\n");
    EXPECT_EQ(reader_lines(r.out),
              "[MORV] Error: expecting ')' at line 2 column 3\n"
              "[MORV] Error: Expecting ']' at line 3 column 3\n"
              "[MORV] Error: expecting a character at line 4 column 2\n"
              "[MORV] Error: Unkown definition name nope\n"
              " at line 5 column 6\n"
              "[MORV] Error: expecting '}' at line 6 column 7\n"
              "[MORV] Error: Unkown definition name nope\n"
              " at line 7 column 11\n");
    EXPECT_EQ(r.status, 2) << r.out;
}

TEST_F(ReaderMessages, CleanDefinitionsPrintNothing) {
    RunResult r = run_definitions("digit [0-9]\nnum {digit}+(\\.{digit}+)?\n");
    EXPECT_EQ(reader_lines(r.out), "");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(ReaderMessages, ExitOnErrorEndsAfterTheFirstReport) {
    RunResult r = run_definitions("a [\nb {nope}\n", {"-e"});
    EXPECT_EQ(r.out, "[MORV] Error: expecting a character at line 2 column 1\n");
    EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace morv::test
