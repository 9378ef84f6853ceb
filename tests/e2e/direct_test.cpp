// The scanner of direct code (--direct) against the table scanner of the
// same specification: random specifications and inputs give the same
// listings, messages and exit statuses at every read block size, through a
// file and through fmemopen; the inputs that would make a scanner rescan
// cost it linear time too; tokens that go from one function of the code
// into another list as the tables list them; the bundled examples compile
// without a warning as C and as C++, list their samples, and list random bytes as the tables
// do under the sanitizers; -h and an output over its skeleton are refused,
// --stats tells the code's size, an automaton above the limit gets the
// tables with a note, and the dependency file names the skeleton the run
// read. The parser interface under --direct: tests/e2e/parser_interface_test.cpp.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "e2e/WalkCases.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// ---- random specifications: the same listings as the tables give

class DirectAgainstTables : public ::testing::TestWithParam<unsigned> {};

TEST_P(DirectAgainstTables, SameListingsMessagesAndStatuses) {
    static const char* const blocks[] = {"1", "2", "3", "7", "65536"};
    const char* hooks = "-DMORV_TEST_LINE_START=2147483640 -DMORV_TEST_COLUMN_START=2147483600";
    SpecMaker maker(GetParam() + 100);
    int compared = 0;
    for (int round = 0; round < 8; round++) {
        GeneratedScanner scanner;
        std::string spec = maker.spec(), options = maker.pick(2) == 0 ? "-n -c" : "-n";
        if (scanner.generate(spec, "table.c " + options).status != 0) continue;
        Outcome generated = scanner.generate(spec, "direct.c " + options + " --direct");
        ASSERT_EQ(generated.status, 0) << spec << generated.out;
        std::string flags = std::string("-O1 -w -DMORV_BLOCK=") + blocks[(GetParam() + round) % 5] + " " +
                            (round % 3 == 0 ? hooks : "");
        Outcome built =
            scanner.shell("cc -std=c99 " + flags + " -o table table.c && cc -std=c99 " + flags + " -o direct direct.c");
        ASSERT_EQ(built.status, 0) << spec << built.err;
        for (std::size_t length : {0, 1, 5, 40, 200, 3000}) {
            std::string input = maker.input(length);
            scanner.dir().write("input.txt", input);
            for (const char* how : {"", " memory"}) {
                Outcome table = scanner.shell(std::string("./table input.txt") + how);
                Outcome direct = scanner.shell(std::string("./direct input.txt") + how);
                EXPECT_EQ(direct.out, table.out) << spec << flags << ", input of " << length << how;
                EXPECT_EQ(direct.err, table.err) << spec << flags << ", input of " << length << how;
                EXPECT_EQ(direct.status, table.status);
            }
            if (::testing::Test::HasFailure()) return;
        }
        compared++;
    }
    EXPECT_GE(compared, 4) << "too few random specifications were accepted";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DirectAgainstTables, ::testing::Range(1u, 9u), ::testing::PrintToStringParamName());

// ---- an automaton in many functions of code

// 200 keywords beside identifiers, numbers, operators and white space with
// an empty action: about 1 000 states, so tokens go from the first function
// of the code into others. Inputs of those tokens with NUL and 255 bytes
// among them.
struct ManyKeywords {
    std::string spec, input;
};

ManyKeywords many_keywords() {
    std::mt19937 random(11);
    ManyKeywords made;
    std::vector<std::string> words;
    std::string rules;
    for (int i = 0; i < 200; ++i) {
        std::string word;
        for (int n = 3 + static_cast<int>(random() % 6); n > 0; --n) word += static_cast<char>('A' + random() % 26);
        words.push_back(word);
        rules += word + " return \"K" + std::to_string(i) + "\";\n";
    }
    made.spec = kListingHeader +
                std::string(
                    "%%\nletter [A-Za-z_]\ndigit [0-9]\nident {letter}({letter}|{digit})*\n"
                    "number {digit}+\nwhite [ \\t\\n]+\n%%\n") +
                rules +
                "{ident} return \"ID\";\n{number} return \"N\";\n{white}\n== return \"EQ\";\n= return \"=\";\n%%\n" +
                kListingMain;
    for (int i = 0; i < 6000; ++i) {
        switch (random() % 8) {
            case 0:
            case 1:
            case 2:
                made.input += words[random() % words.size()];
                break;
            case 3:
                made.input += words[random() % words.size()].substr(0, 2) + "x9";
                break;
            case 4:
                made.input += std::to_string(random() % 100000);
                break;
            case 5:
                made.input += random() % 2 ? "==" : "=";
                break;
            case 6:
                made.input += random() % 40 == 0 ? std::string(1, '\0') : "\xff";
                break;
            default:
                made.input += "qZ_";
                break;
        }
        made.input += random() % 5 == 0 ? "\n" : " ";
    }
    return made;
}

TEST(DirectManyFunctions, SameListingsAsTheTables) {
    const ManyKeywords made = many_keywords();
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(made.spec, "table.c -n -c").status, 0);
    ASSERT_EQ(scanner.generate(made.spec, "direct.c -n -c --direct").status, 0);
    const std::string direct = scanner.dir().read("direct.c");
    ASSERT_NE(direct.find("morv_code3("), std::string::npos) << "the code fits fewer functions than meant";
    Outcome built = scanner.shell(
        "cc -std=c99 -O1 -w -o table table.c && cc -std=c99 -O1 -w -DMORV_BLOCK=3 -o direct3 "
        "direct.c && cc -std=c99 -O1 -w -o direct direct.c");
    ASSERT_EQ(built.status, 0) << built.err;
    scanner.dir().write("input.txt", made.input);
    Outcome table = scanner.shell("./table input.txt");
    ASSERT_EQ(table.status, 0);
    for (const char* run : {"./direct input.txt", "./direct3 input.txt", "./direct input.txt memory"}) {
        Outcome got = scanner.shell(run);
        EXPECT_TRUE(got.out == table.out) << run << ": the listings differ";
        EXPECT_EQ(got.err, table.err) << run;
        EXPECT_EQ(got.status, table.status) << run;
    }
}

// ---- cost: steps at one and at twice the input length

class DirectCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(DirectCost, GrowsLinearlyWithTheInput) { expect_linear_cost(GetParam(), " --direct"); }

INSTANTIATE_TEST_SUITE_P(Inputs, DirectCost, ::testing::ValuesIn(cost_cases()), cost_case_name);

// ---- the bundled examples

class DirectExample : public ::testing::TestWithParam<const char*> {};

TEST_P(DirectExample, CompilesCleanlyAndListsItsSample) {
    BundledExample example(GetParam());
    GeneratedScanner scanner;
    Outcome generated = scanner.generate(example.spec, example.options + " --direct");
    ASSERT_EQ(generated.status, 0) << generated.out;
    EXPECT_EQ(generated.err, "");
    Outcome compiled = scanner.compile();
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(scanner.unknown_warnings(compiled), std::vector<std::string>());
    Outcome listed = scanner.shell("./scanner '" + example.input + "'");
    EXPECT_EQ(listed.out, example.listing);
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(listed.status, 0);
    Outcome as_cpp = scanner.shell("c++ -x c++ -Wall -Wextra -c -o lexer.o lexer.c");
    EXPECT_EQ(as_cpp.status, 0) << as_cpp.err;
}

// Under AddressSanitizer and UndefinedBehaviorSanitizer, with reads of 7
// bytes, on the sample and on random bytes (NUL and 255 among them, a long
// run of letters), the direct scanner lists what the table scanner lists.
TEST_P(DirectExample, ListsAsTheTablesUnderTheSanitizers) {
    BundledExample example(GetParam());
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(example.spec, "table.c " + example.options).status, 0);
    ASSERT_EQ(scanner.generate(example.spec, "direct.c " + example.options + " --direct").status, 0);
    Outcome built = scanner.shell(
        "cc -std=c99 -O1 -w -o table table.c && cc -std=c99 -O1 -g -w -DMORV_BLOCK=7 -fsanitize=address,undefined "
        "-fno-sanitize-recover=all -o direct direct.c");
    ASSERT_EQ(built.status, 0) << built.err;
    std::mt19937 random(GetParam()[0]);
    std::string bytes = read_file(example.input) + repeated("Ab9", 30000);
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(random() % 4 == 0 ? random() % 256 : "a =1\n\"/*"[random() % 9]);
    scanner.dir().write("input.txt", bytes);
    Outcome table = scanner.shell("./table input.txt"), direct = scanner.shell("./direct input.txt");
    EXPECT_EQ(direct.status, table.status) << direct.err.substr(0, 2000);
    EXPECT_EQ(direct.err, table.err);
    EXPECT_TRUE(direct.out == table.out) << "the listings differ";
}

INSTANTIATE_TEST_SUITE_P(Bundled, DirectExample, ::testing::ValuesIn(kBundledExamples), NamedByText());

// ---- options

// Runs that --direct refuses with status 1, leaving no file: -h, which has
// no table to put into a data file, and an output over the scanner body of
// direct code, which a --direct run reads, in the current directory or where
// it was found.
TEST(DirectOption, RefusesTheDataFileAndOutputsOverItsSkeleton) {
    const std::string found = std::string(MORV_BINARY_DIR) + "/direct.gen";
    const struct {
        std::string options, message;
    } cases[] = {
        {"--direct -h", "Option -h cannot be used with --direct: the automaton is written as code"},
        {"direct.gen --direct", "Output file direct.gen would overwrite direct.gen"},
        {"lexer.c --direct --header-file " + found, "Output file " + found + " would overwrite " + found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        GeneratedScanner scanner;
        Outcome r = scanner.generate(kWords, c.options);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "[MORV] Error: " + c.message + "\n");
        for (const char* name : {"lexer.c", "dfa0.tbl", "direct.gen"}) EXPECT_FALSE(scanner.dir().exists(name)) << name;
    }
}

TEST(DirectOption, DependencyFileNamesTheSkeletonRead) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kWords, "--direct --depfile deps.d").status, 0);
    std::string deps = scanner.dir().read("deps.d");
    EXPECT_NE(deps.find("/direct.gen"), std::string::npos) << deps;
    EXPECT_EQ(deps.find("/transit.gen"), std::string::npos) << deps;
    EXPECT_NE(deps.find("/main.gen"), std::string::npos) << deps;
}

// --stats tells the size of the automaton's code, and that INIT_LEXER packs
// no tables.
TEST(DirectOption, StatsTellTheCode) {
    GeneratedScanner scanner;
    Outcome r = scanner.generate(kWords, "--direct --stats");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::regex_search(r.err, std::regex("\n  automaton code           [1-9][0-9]* bytes\n"))) << r.err;
    EXPECT_NE(r.err.find("\n  tables after INIT_LEXER  none: the automaton is code (--direct)\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("table text"), std::string::npos) << r.err;
}

// 240 literal words of 230 letters, each its own path of states: more
// states than --direct writes as code, so the run writes the tables.
std::string beyond_the_limit() {
    std::string spec = "%%\n%%\n";
    std::mt19937 random(7);
    for (int i = 0; i < 240; ++i) {
        std::string word(1, static_cast<char>('A' + i % 26));
        while (word.size() < 230) word += static_cast<char>('A' + random() % 26);
        spec += word + " return \"W\";\n";
    }
    return spec + "%%\n";
}

TEST(DirectOption, WritesTablesAboveItsLimitWithANote) {
    GeneratedScanner scanner;
    Outcome r = scanner.generate(beyond_the_limit(), "--direct --depfile deps.d");
    ASSERT_EQ(r.status, 0) << r.out;
    std::smatch states;
    ASSERT_TRUE(std::regex_search(r.err, states, std::regex("the automaton has ([0-9]+) states"))) << r.err;
    EXPECT_EQ(r.err, "morv: note: the automaton has " + states[1].str() +
                         " states, more than --direct writes as code (50000); the scanner walks tables\n");
    const std::string generated = scanner.dir().read("lexer.c");
    EXPECT_NE(generated.find("int dfa_states0[][3]"), std::string::npos);
    EXPECT_EQ(generated.find("MORV_AUTOMATON_CODE"), std::string::npos);
    EXPECT_NE(scanner.dir().read("deps.d").find("/transit.gen"), std::string::npos);
}

}  // namespace
}  // namespace morv::test
