// The command line as the one reader takes it: long options before the
// specification and as --name=VALUE, an option never taken as the value of
// the option before it ("-" is), "--" ending the options; --output FILE and
// --output -, which writes the generated text to standard output only when
// the run ends with 0 and every message to standard error.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

std::string morv() { return std::string("'") + MORV_EXE + "'"; }

struct LineCase {
    const char* arguments;  // after the program's name, for the shell
    const char* messages;   // standard output and standard error
    int status;
    const char* made;       // the files it makes, one a line
};

// Each run in a directory of its own that holds spec.l (kWords) and the
// input file in.txt.
TEST(CommandLine, ReadsEveryArgumentAsTheRulesSay) {
    const LineCase cases[] = {
        {"spec.l --try --no-warnings", "[MORV] Error: Option --try needs a value\n", 1, ""},
        {"spec.l --graph --no-warnings", "[MORV] Error: Option --graph needs a value\n", 1, ""},
        {"spec.l --header-file -n", "[MORV] Error: Option --header-file needs a value\n", 1, ""},
        {"spec.l --header-file=-n.h", "", 0, "-n.h\nlexer.c"},
        {"--no-warnings spec.l", "", 0, "lexer.c"},
        {"--graph=g.dot spec.l out.c", "", 0, "g.dot\nout.c"},
        {"--no-warnings spec.l out.c", "", 0, "out.c"},
        {"spec.l --output out.c -n", "", 0, "out.c"},
        {"spec.l --output=out.c", "", 0, "out.c"},
        {"spec.l out.c --output o2.c", "[MORV] Error: Option --output names the output file a second time\n", 1, ""},
        {"spec.l -- -out.c", "", 0, "-out.c"},
        {"spec.l -n -- -out.c", "", 0, "-out.c"},
        {"-- spec.l out.c", "", 0, "out.c"},
        {"spec.l --no-warnings=yes", "[MORV] Error: Option --no-warnings takes no value\n", 1, ""},
        {"spec.l --nope", "[MORV] Error: Unknown option --nope\n", 1, ""},
        {"spec.l -m out.c", "[MORV] Error: Unknown option out.c\n", 1, ""},
        {"spec.l --output - -h", "[MORV] Error: Option -h cannot be used with --output -\n", 1, ""},
        {"spec.l --output - --depfile d", "[MORV] Error: Option --depfile cannot be used with --output -\n", 1, ""},
        {"spec.l --graph g.dot --examples", "[MORV] Error: Option --graph cannot be used with --examples\n", 1, ""},
        {"spec.l --graph-rule 1", "[MORV] Error: Option --graph-rule needs --graph FILE\n", 1, ""},
    };
    for (const LineCase& c : cases) {
        GeneratedScanner scanner;
        scanner.dir().write("spec.l", kWords);
        Outcome r = scanner.shell(morv() + " " + c.arguments);
        EXPECT_EQ(r.out + r.err, c.messages) << c.arguments;
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        const std::string made = scanner.shell("ls -A | grep -vx -e .stderr -e spec.l").out;
        EXPECT_EQ(made, *c.made ? std::string(c.made) + "\n" : "") << c.arguments;
    }
}

// --try with "-" as its value reads standard input; an option is no value,
// and under --try every message goes to standard error.
TEST(CommandLine, DashIsStandardInputAndTryKeepsMessagesOffTheListing) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", kWords);
    Outcome tried = scanner.shell("printf 'IF x' | " + morv() + " --no-warnings spec.l --try - -m");
    EXPECT_EQ(tried.out, "1:1\tIF\tIF\n1:4\tID\tx\n");
    EXPECT_NE(tried.err.find("Processing IF return \"IF\";\n"), std::string::npos) << tried.err;
    Outcome refused = scanner.shell(morv() + " spec.l --try --gnu-messages");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "[MORV] Error: Option --try needs a value\nspec.l: error: Option --try needs a value\n");
    EXPECT_EQ(refused.status, 1);
}

// morv spec.l --output - | cc -x c - works; a failed run writes nothing to
// standard output; the messages are on standard error.
TEST(StandardOutput, HoldsTheGeneratedFileOfASuccessfulRunOnly) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", kWords);
    ASSERT_EQ(scanner.shell(morv() + " spec.l ref.c").status, 0);
    Outcome written = scanner.shell(morv() + " spec.l --output - -m");
    EXPECT_EQ(written.out, scanner.dir().read("ref.c"));
    EXPECT_EQ(written.status, 0);
    EXPECT_NE(written.err.find("Generating -\n"), std::string::npos) << written.err;
    Outcome piped = scanner.shell(morv() + " spec.l --output - | cc -std=c99 -x c - -o scanner && printf 'IF x' | ./scanner");
    EXPECT_EQ(piped.out, "1:1\tIF\tIF\n1:4\tID\tx\n");
    EXPECT_EQ(scanner.shell("ls -A | grep -vx -e .stderr -e spec.l -e ref.c -e scanner").out, "");

    scanner.dir().write("bad.l", "%%\n%%\n{q} ;\nA ;\n%%\n");
    Outcome failed = scanner.shell(morv() + " bad.l --output -");
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "[MORV] Error: Unknown name string - q at line 3 column 0\n");
    EXPECT_EQ(failed.status, 2);
    Outcome warned = scanner.shell(morv() + " spec.l -cx --warnings-as-errors --output -");
    EXPECT_EQ(warned.out, "");
    EXPECT_EQ(warned.status, 2);
}

// The generated text written to a pipe that has closed: SIGPIPE ends the run
// (status 141) and it still removes its own files.
TEST(StandardOutput, ClosedPipeEndsTheRunWithoutLeftovers) {
    GeneratedScanner scanner;
    std::string spec = "%%\n%%\n";
    for (int k = 0; k < 3000; ++k) spec += "KW" + std::to_string(k) + " return \"K\";\n";
    scanner.dir().write("spec.l", spec + "%%\n");
    Outcome r = scanner.shell("bash -c \"" + morv() + " spec.l --output - --no-warnings | head -c 10 > first.txt; " +
                              "echo \\${PIPESTATUS[0]}\"");
    EXPECT_EQ(r.out, "141\n");
    EXPECT_EQ(scanner.dir().read("first.txt").size(), 10u);
    EXPECT_EQ(scanner.shell("ls -A | grep -vx -e .stderr -e spec.l -e first.txt").out, "");
}

// --help shows a value-taking option with its value's name, as GNU tools
// do, and says that --no-warnings wins over --warnings-as-errors.
TEST(CommandLine, HelpNamesValuesBesideTheirOptions) {
    GeneratedScanner scanner;
    const std::string help = scanner.dir().morv({"--help"}).out;
    for (const char* shown : {"\n  --header-file FILE ", "\n  --depfile FILE ", "\n  --try INPUT ", "\n  --graph FILE.dot ",
                              "\n  --graph-rule N ", "\n  --output FILE "})
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    EXPECT_EQ(help.find(" FILE: "), std::string::npos) << help;
    EXPECT_NE(help.find("--no-warnings wins"), std::string::npos) << help;
    // And it does: no warning and status 0.
    scanner.dir().write("spec.l", kWords);
    Outcome both = scanner.shell(morv() + " spec.l -cx --warnings-as-errors --no-warnings");
    EXPECT_EQ(both.err, "");
    EXPECT_EQ(both.status, 0);
}

}  // namespace
}  // namespace morv::test
