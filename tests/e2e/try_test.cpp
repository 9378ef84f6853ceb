// --try INPUT against the compiled scanner's default main: the same listing,
// the same messages on standard error and the same exit status, byte for
// byte, over the bundled examples and random specifications and inputs; and
// a run under --try leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "e2e/RandomSpec.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> files_in(const std::string& directory) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

std::string morv() { return std::string("'") + MORV_EXE + "'"; }

class BundledTry : public ::testing::TestWithParam<const char*> {};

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

INSTANTIATE_TEST_SUITE_P(Examples, BundledTry, ::testing::ValuesIn(kBundledExamples));

TEST(RandomTry, MatchesTheCompiledScanner) {
    RandomSpec random(20261225);
    GeneratedScanner scanner;
    int compared = 0;
    for (int round = 0; round < 25; ++round) {
        const std::string spec = random.specification();
        const std::string options = round % 2 ? "-c" : "";
        Outcome generated = scanner.generate(spec, options + " --no-warnings");
        if (generated.status != 0) continue;  // an error in the spec: covered below
        ASSERT_EQ(scanner.compile().status, 0) << spec;
        ++compared;
        for (int n = 0; n < 4; ++n) {
            const std::string input = random.input();
            Outcome compiled = scanner.scan(input);
            Outcome tried = scanner.shell(morv() + " spec.l " + options + " --no-warnings --try input.txt");
            EXPECT_EQ(tried.out, compiled.out) << spec << "input: " << input;
            EXPECT_EQ(tried.err, compiled.err) << spec << "input: " << input;
            EXPECT_EQ(tried.status, compiled.status);
        }
    }
    EXPECT_GE(compared, 15);
}

TEST(TryRun, ReadsStandardInputAndShowsOtherActions) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", "%%\nd [0-9]\n%%\nIF return \"IF\";\n{d} count++;\nX\n%%\n");
    Outcome r = scanner.shell("printf 'IF 7X' | " + morv() + " spec.l --try -");
    EXPECT_EQ(r.out, "1:1\tIF\tIF\n1:4\t<rule 2 {d}>\t7\n");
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

}  // namespace
}  // namespace morv::test
