// --help and --version: as the first argument whatever follows, and in an
// option position like any other long option; both print to standard
// output, write no file and exit 0. Any other first argument is still the
// specification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

struct Case {
    std::vector<std::string> args;
    const char* answer;  // "help", "version", or the exact standard output
    int status;
};

TEST(HelpAndVersion, AnsweredWhereverTheyStand) {
    GeneratedScanner reference;
    reference.dir().write("spec.l", kWords);
    const std::string help = reference.dir().morv({"--help"}).out;
    const std::vector<Case> cases = {
        {{"--version"}, "version", 0},
        {{"--version", "-x", "junk"}, "version", 0},
        {{"spec.l", "--version"}, "version", 0},
        {{"spec.l", "out.c", "-n", "--version", "-x"}, "version", 0},
        {{"--help", "--version"}, "help", 0},
        {{"--no-warnings", "--version"}, "version", 0},
        {{"spec.l", "-n", "--help"}, "help", 0},
        {{"--helpx"}, "[MORV] Error: Open file --helpx error.\n", 2},
        {{"-h"}, "[MORV] Error: Open file -h error.\n", 2},
        {{"missing.l", "--version"}, "[MORV] Error: Open file missing.l error.\n", 2},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        scanner.dir().write("spec.l", kWords);
        RunResult r = scanner.dir().morv(c.args);
        std::string expected = c.answer;
        if (expected == "help") expected = help;
        if (expected == "version") expected = "morv 1.0.0\n";
        EXPECT_EQ(r.out, expected) << c.args[0];
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(scanner.shell("ls -A | grep -vx .stderr").out, "spec.l\n") << c.args[0];
    }
}

// The help names all seven letter options (-h as the data file) and every
// long option with a text of its own.
TEST(HelpAndVersion, HelpExplainsEveryOption) {
    GeneratedScanner scanner;
    const std::string help = scanner.dir().morv({"--help"}).out;
    EXPECT_EQ(help.rfind("Usage: morv SPEC [OUTPUT] [options]\n", 0), 0u) << help;
    for (const char* letter : {"-n ", "-m ", "-e ", "-c ", "-sN ", "-h ", "-k "}) {
        EXPECT_NE(help.find(std::string("\n  ") + letter), std::string::npos) << letter;
    }
    EXPECT_NE(help.find("dfaN.tbl (not help)"), std::string::npos);
    for (const char* name :
         {"--help", "--version", "--no-warnings", "--warnings-as-errors", "--gnu-messages", "--line-directives",
          "--header-file", "--depfile", "--try", "--examples", "--graph", "--graph-rule", "--diff", "--stats",
          "--max-states"}) {
        std::size_t at = help.find(std::string("\n  ") + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        std::size_t end = help.find('\n', at + 1);
        std::string line = help.substr(at + 1, end - at - 1);
        EXPECT_GT(line.size(), std::string(name).size() + 20) << line;  // a text beside the name
    }
}

}  // namespace
}  // namespace morv::test
