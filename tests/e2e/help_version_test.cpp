// --help and --version: as the first argument whatever follows, and in an
// option position like any other long option; both print to standard
// output, write no file and exit 0. Any other first argument is still the
// specification.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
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

// Every long option in the order of the help. The help is printed from the
// option table itself, so a test below fails when this list drifts from it.
const std::vector<std::string> kLongOptions = {
    "--help",         "--version",         "--output",       "--no-warnings", "--warnings-as-errors",
    "--gnu-messages", "--line-directives", "--header-file",  "--depfile",     "--token-codes",
    "--reentrant",    "--warning-free",    "--bison-bridge", "--lexer-name",  "--rule-table",
    "--try",          "--examples",        "--graph",        "--graph-rule",  "--diff",
    "--stats",        "--max-states",      "--direct"};

struct HelpOption {
    std::string name;
    bool takes_value;  // shown as "--name VALUE"
};

// The long options as the help shows them: "  NAME [VALUE]" in a column of
// 22 characters, then the text.
std::vector<HelpOption> help_options(const std::string& help) {
    std::vector<HelpOption> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        EXPECT_TRUE(line.size() > 25 && line[24] == ' ' && line[23] == ' ') << "name column overflows: " << line;
        std::istringstream column(line.substr(2, 22));
        HelpOption option;
        std::string value;
        column >> option.name >> value;
        option.takes_value = !value.empty();
        options.push_back(option);
    }
    return options;
}

// The options that cmake/MORVTarget.cmake's walk of OPTIONS reads a value after.
std::vector<std::string> morv_target_value_options() {
    std::smatch match;
    const std::string cmake = read_file(std::string(MORV_SOURCE_DIR) + "/cmake/MORVTarget.cmake");
    if (!std::regex_search(cmake, match, std::regex(R"(set\(takes_value([^)]*)\))"))) return {};
    std::istringstream names(match[1].str());
    std::vector<std::string> options;
    for (std::string name; names >> name;) options.push_back(name);
    return options;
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
    for (const std::string& name : kLongOptions) {
        std::size_t at = help.find("\n  " + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        std::size_t end = help.find('\n', at + 1);
        std::string line = help.substr(at + 1, end - at - 1);
        EXPECT_GT(line.size(), std::string(name).size() + 20) << line;  // a text beside the name
    }
}

// The lists of long options kept outside the option table: the one above
// and the value options of morv_target.
TEST(HelpAndVersion, OptionListsMatchTheHelp) {
    GeneratedScanner scanner;
    const std::vector<HelpOption> options = help_options(scanner.dir().morv({"--help"}).out);
    std::vector<std::string> names, value_options;
    for (const HelpOption& option : options) {
        names.push_back(option.name);
        if (option.takes_value) value_options.push_back(option.name);
    }
    EXPECT_EQ(names, kLongOptions);
    // What the help shows is what the command line reads (the messages of
    // --try and --diff go to standard error, --gnu-messages adds its form of
    // the message, and --diff fails with 2).
    for (const HelpOption& option : options) {
        const std::string argument = option.takes_value ? option.name : option.name + "=x";
        const std::string answer = option.takes_value ? " needs a value\n" : " takes no value\n";
        Outcome r = scanner.generate(kWords, argument);
        const std::string said = r.out + r.err;
        EXPECT_EQ(said.rfind("[MORV] Error: Option " + option.name + answer, 0), 0u) << said;
        EXPECT_NE(r.status, 0) << argument;
    }
    std::vector<std::string> target = morv_target_value_options();
    std::sort(value_options.begin(), value_options.end());
    std::sort(target.begin(), target.end());
    EXPECT_EQ(target, value_options) << "takes_value in cmake/MORVTarget.cmake";
}

}  // namespace
}  // namespace morv::test
