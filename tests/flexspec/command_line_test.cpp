// morv-flex as a program: its help, its exit statuses, the places of its
// messages, and the files it leaves (none for a refused file, an older
// output kept as it was).
#include <gtest/gtest.h>

#include "support/RunDir.h"

namespace morv::test {
namespace {

struct FlexRun {
    int status;
    std::string out;  // standard output, then standard error
};

// Runs morv-flex through the shell, which splits args into words. The two streams go to files of
// their own and are joined afterwards, so their order in out does not depend on buffering.
FlexRun morv_flex(const RunDir& dir, const std::string& args) {
    RunResult result = dir.run("sh", {"-c", std::string(MORV_FLEX_EXE) + " " + args + " > out 2> err"});
    return {result.status, dir.read("out") + dir.read("err")};
}

TEST(MorvFlexCommandLine, HelpVersionAndUsageErrors) {
    RunDir dir;
    FlexRun help = morv_flex(dir, "--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("Usage: morv-flex FLEX_FILE [-o MORV_FILE] [options]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--utf8"), std::string::npos);
    FlexRun version = morv_flex(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("morv-flex ", 0), 0u);
    EXPECT_EQ(morv_flex(dir, "").status, 1);
    EXPECT_EQ(morv_flex(dir, "a.l --frob").out, "morv-flex: unknown option --frob\nTry morv-flex --help.\n");
    EXPECT_EQ(morv_flex(dir, "a.l b.l").status, 1);
    EXPECT_EQ(morv_flex(dir, "a.l -o").status, 1);
    // Status 1 stands for a wrong command line, 2 for an input that cannot be read or converted.
    EXPECT_EQ(morv_flex(dir, "missing.l").status, 2);
}

TEST(MorvFlexCommandLine, WritesTheFileAndTellsTheOptions) {
    RunDir dir;
    dir.write("lexer.l", "%%\n[0-9]+ { return 1; }\n");
    FlexRun run = morv_flex(dir, "lexer.l -o lexer.morv");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("morv-flex: morv options: -c --token-codes\n"), std::string::npos) << run.out;
    std::string spec = dir.read("lexer.morv");
    EXPECT_EQ(spec.rfind("/* Converted from lexer.l by morv-flex. Generate the scanner with\n"
                         " *     morv lexer.morv OUTPUT.c -c --token-codes\n",
                         0),
              0u)
        << spec;
    FlexRun to_stdout = morv_flex(dir, "lexer.l --quiet");
    // Without -o the same text goes to standard output, with SPEC.morv where the file name stood.
    // Only the first lexer.morv is replaced, so the name may occur just once. --quiet keeps the
    // messages on standard error out of the compared text.
    EXPECT_EQ(to_stdout.out, spec.replace(spec.find("lexer.morv"), 10, "SPEC.morv"));
}

TEST(MorvFlexCommandLine, ARefusedFileLeavesTheOutputAsItWas) {
    RunDir dir;
    dir.write("lexer.l", "%%\nab/cd ;\n");
    dir.write("lexer.morv", "older\n");
    FlexRun run = morv_flex(dir, "lexer.l -o lexer.morv");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "lexer.l:2:3: error: trailing context (/) is not supported: MORV has no lookahead\n");
    EXPECT_EQ(dir.read("lexer.morv"), "older\n");
    // No hidden .lexer file may stay behind after the refusal. grep -c prints 0 but exits with 1
    // when nothing matches, so the output is compared and not the status.
    EXPECT_EQ(dir.run("sh", {"-c", "ls -A | grep -c '^\\.lexer'"}).out, "0\n");
    EXPECT_EQ(morv_flex(dir, "lexer.l -o lexer.l").status, 1);
    EXPECT_EQ(dir.read("lexer.l"), "%%\nab/cd ;\n");
}

TEST(MorvFlexCommandLine, RunHandsTheOptionsToMorv) {
    RunDir dir;
    dir.write("lexer.l", "%%\nab { return 1; }\n");
    // The words after --run are the morv command, here with -n from the caller. morv-flex adds the
    // options it worked out itself: the return in the action calls for --token-codes, which shows
    // as MORV_TOKEN_CODES in lexer.c.
    FlexRun run =
        morv_flex(dir, std::string("lexer.l -o lexer.morv --quiet --run ") + MORV_EXE + " lexer.morv lexer.c -n");
    EXPECT_EQ(run.status, 0) << run.out;
    std::string c = dir.read("lexer.c");
    EXPECT_NE(c.find("#define MORV_TOKEN_CODES"), std::string::npos);
    EXPECT_EQ(c.find("#define _NO_CASE"), std::string::npos);  // -c
}

}  // namespace
}  // namespace morv::test
