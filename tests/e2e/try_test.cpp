// --try INPUT against the compiled scanner's default main: the same listing,
// the same messages on standard error and the same exit status, byte for
// byte, over the bundled examples and random specifications and inputs; and
// a run under --try leaves no file behind.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "e2e/RandomSpec.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

// Returns bare names in a set, since a directory is read in no fixed order and the tests compare
// the whole contents.
std::set<std::string> files_in(const std::string& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The program's path in single quotes, so that a blank in it does not split the shell command.
std::string morv() { return std::string("'") + MORV_EXE + "'"; }

class BundledTry : public ::testing::TestWithParam<const char*> {};

// Nothing is compiled here: the output is compared with the listing stored beside the example. The
// exact set of files at the end shows that --try wrote no lexer.c or table file, even if the
// example's options would ask for one.
TEST_P(BundledTry, ListsWhatTheCompiledExamplePrints) {
    const BundledExample example(GetParam());
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", example.spec);
    Outcome r = scanner.shell(morv() + " spec.l " + example.options + " --try '" + example.input + "'");
    EXPECT_EQ(r.out, example.listing);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(files_in(scanner.dir().path()), std::set<std::string>({".stderr", "spec.l"}));
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledTry, ::testing::ValuesIn(kBundledExamples), NamedByText());

// Each round generates and builds one random specification, then runs four inputs through both the
// compiled scanner and --try. Odd rounds use -c, so matching with and without case folding is
// covered.
TEST(RandomTry, MatchesTheCompiledScanner) {
    RandomSpec random(20261225);
    GeneratedScanner scanner;
    int compared = 0;
    for (int round = 0; round < 25; ++round) {
        const std::string spec = random.specification();
        const std::string options = round % 2 ? "-c" : "";
        // Warnings are turned off here and in the --try run, so that they cannot get into the
        // output being compared.
        Outcome generated = scanner.generate(spec, options + " --no-warnings");
        if (generated.status != 0) continue;  // an error in the spec: covered below
        ASSERT_EQ(scanner.compile().status, 0) << spec;
        ++compared;
        for (int n = 0; n < 4; ++n) {
            const std::string input = random.input();
            // This call must come before the --try run: it leaves the input in input.txt, which
            // --try then reads.
            Outcome compiled = scanner.scan(input);
            Outcome tried = scanner.shell(morv() + " spec.l " + options + " --no-warnings --try input.txt");
            EXPECT_EQ(tried.out, compiled.out) << spec << "input: " << input;
            EXPECT_EQ(tried.err, compiled.err) << spec << "input: " << input;
            EXPECT_EQ(tried.status, compiled.status);
        }
    }
    // Rejected specifications are skipped, so this makes sure that at least 15 of the 25 rounds
    // compared something.
    EXPECT_GE(compared, 15);
}

TEST(TryRun, ReadsStandardInputAndShowsOtherActions) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", "%%\nd [0-9]\n%%\nIF return \"IF\";\n{d} count++; return name(count);\nX\n%%\n");
    Outcome r = scanner.shell("printf 'IF 7X' | " + morv() + " spec.l --try -");
    EXPECT_EQ(r.out, "1:1\tIF\tIF\n1:4\t<rule 2 \"{d}\">\t7\n");
    EXPECT_EQ(r.err, "1:3: unexpected character  \n");
    EXPECT_EQ(r.status, 0);
}

TEST(TryRun, FailsAsTheRunOrTheMainWould) {
    GeneratedScanner scanner;
    scanner.dir().write("bad.l", "%%\n%%\n{q} ;\n%%\n");
    scanner.dir().write("good.l", "%%\n%%\nX ;\n%%\n");
    scanner.dir().write("input.txt", "X");
    Outcome bad = scanner.shell(morv() + " bad.l --try input.txt");
    EXPECT_EQ(bad.out, "");  // standard output holds the listing only
    EXPECT_NE(bad.err.find("[MORV] Error: Unknown name string - q at line 3 column 0\n"), std::string::npos);
    EXPECT_EQ(bad.status, 2);
    Outcome missing = scanner.shell(morv() + " good.l --try none.txt");
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "cannot open none.txt: No such file or directory\n");
    EXPECT_EQ(missing.status, 1);
    Outcome warned = scanner.shell(morv() + " good.l -cn --warnings-as-errors --try input.txt");
    EXPECT_EQ(warned.out, "");
    EXPECT_EQ(warned.status, 2);
    EXPECT_EQ(files_in(scanner.dir().path()), std::set<std::string>({".stderr", "bad.l", "good.l", "input.txt"}));
}

// The actions --try follows: the quiet ones, which surely return nothing
// (empty, return 0; return NULL; or neither a return nor a call), skip the
// token; return "X"; gives X; any other (a call too: a macro may return)
// keeps a placeholder whose pattern is quoted, so that it cannot run into
// the placeholder's end.
TEST(TryRun, SkipsWhatTheScannerSkipsAndQuotesThePattern) {
    struct Case {
        const char* rule;
        const char* listing;  // of the input ">>"
    };
    const Case cases[] = {
        {">> ;", ""},
        {">> return 0;", ""},
        {">> return NULL;", ""},
        {">> { n++; }", ""},
        {">>", ""},
        {">> printf(\"x\");", "1:1\t<rule 1 \">>\">\t>>\n"},
        {">> TOKEN(1, \"SHIFT\");", "1:1\t<rule 1 \">>\">\t>>\n"},
        {">> SKIP;", ""},
        {">> return \"SHIFT\";", "1:1\tSHIFT\t>>\n"},
        {">> return op(1);", "1:1\t<rule 1 \">>\">\t>>\n"},
        {">> { if (n) return \"A\"; }", "1:1\t<rule 1 \">>\">\t>>\n"},
        {"\"\\ return returned;", ""},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        scanner.dir().write("spec.l", std::string("%%\n%%\n") + c.rule + "\n%%\n");
        Outcome r = scanner.shell("printf '>>' | " + morv() + " spec.l --no-warnings --try -");
        EXPECT_EQ(r.out, c.listing) << c.rule;
        EXPECT_EQ(r.status, 0) << c.rule;
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define MORV_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORV_TEST_UNDER_ASAN 1
#endif
#endif

// Memory stays bounded by the longest token, not the input: 40 MB of short
// tokens through a pipe are listed by a run that holds a few MB at most.
TEST(TryRun, MemoryHoldsTheLongestTokenNotTheInput) {
#ifdef MORV_TEST_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer holds freed memory back";
#endif
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", kWords);
    Outcome r = scanner.shell("yes 'IF xy' | head -c 40000000 | " + morv() + " spec.l --try - | tail -n 1");
    EXPECT_EQ(r.out, "6666667:4\tID\tx\n");  // the last line is cut short
    struct rusage usage;
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 30 * 1024) << "kB at most in one process";
}

// Tokens are listed as their bytes arrive, before the input ends: the
// listing of the first line is there while the pipe is still open. A read
// error is the compiled scanner's message and status.
TEST(TryRun, ListsTokensWhileTheInputIsStillOpen) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", kWords);
    scanner.shell("mkfifo in.fifo");
    Outcome r = scanner.shell("exec 3<>in.fifo; (" + morv() +
                              " spec.l --try - <in.fifo 3>&- > out.txt &) ; printf 'IF x\\n' >&3; " +
                              "n=0; while ! grep -q ID out.txt && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done; " +
                              "cat out.txt; exec 3>&-");
    EXPECT_EQ(r.out, "1:1\tIF\tIF\n1:4\tID\tx\n");
    // The default output name is no file of a run that writes none.
    scanner.dir().write("lexer.c", "IF\n");
    EXPECT_EQ(scanner.shell(morv() + " spec.l --try lexer.c").out, "1:1\tIF\tIF\n");
    Outcome closed = scanner.shell(morv() + " spec.l --try - <&-");
    EXPECT_EQ(closed.out, "");
    EXPECT_EQ(closed.err, "1:1: read error: Bad file descriptor\n");
    EXPECT_EQ(closed.status, 1);
}

}  // namespace
}  // namespace morv::test
