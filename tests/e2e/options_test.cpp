// Generated scanners under the options that change the generated program:
// -h (transition table in a data file loaded at start-up), -n (the user's own
// main), -sN (version numbers, so two scanners link into one program).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const char* const kWordsListing = "1:1\tIF\tIF\n1:4\tIFX\tifx\n2:1\tID\tIFY\n";

// Builds a scanner under -h for each test. GoogleTest makes a new fixture object per test, so a
// table file that one test removes or rewrites does not reach the next. A failed ASSERT in SetUp
// keeps the test body from running.
class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(scanner.generate(kWords, "-h").status, 0);
        ASSERT_TRUE(scanner.dir().exists("dfa0.tbl"));
        // -Dhuge= makes the preprocessor drop the word huge, which is no C99 keyword.
        Outcome compiled = scanner.compile("lexer.c", "-Dhuge=");
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        ASSERT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    }

    GeneratedScanner scanner;
};

TEST_F(DataFile, LoadsTableAtStart) {
    Outcome r = scanner.scan("IF ifx\nIFY\n");
    EXPECT_EQ(r.out, kWordsListing);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(DataFile, MissingTableFileFailsClearly) {
    // The program is already compiled here and is not built again, so the missing file is met at
    // run time.
    scanner.shell("rm dfa0.tbl");
    Outcome r = scanner.scan("IF\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "cannot open the table file dfa0.tbl: No such file or directory\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(DataFile, ShortTableFileFailsClearly) {
    std::string pairs = scanner.dir().read("dfa0.tbl");
    // Each pair stands on a line of its own, so the line feeds of the intact file give the number
    // of pairs the scanner expects.
    long count = std::count(pairs.begin(), pairs.end(), '\n');
    // Keeps the text up to and including the first line feed: one well-formed pair, so that the
    // count is wrong and not the format.
    scanner.dir().write("dfa0.tbl", pairs.substr(0, pairs.find('\n') + 1));
    Outcome r = scanner.scan("IF\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "the table file dfa0.tbl holds 1 pairs instead of " + std::to_string(count) + "\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(DataFile, DamagedPairFailsClearly) {
    // The whole table still follows the bad line, so the error must come from reading "65 x" and
    // not from too few pairs.
    scanner.dir().write("dfa0.tbl", "65 x\n" + scanner.dir().read("dfa0.tbl"));
    Outcome r = scanner.scan("IF\n");
    EXPECT_EQ(r.err, "the table file dfa0.tbl has no pair on line 1\n");
    EXPECT_EQ(r.status, 1);
}

// The user's main: LEXER before any INIT_LEXER reads standard input; a second
// INIT_LEXER starts another stream at line 1. An action reads the token text
// through the declaration in the header section.
const char* const kOwnMain = R"spec(#include <stdio.h>
extern char *transit0;
%%
ident [A-Z]+
ws [ \n]+
%%
IF return "IF";
{ident} printf("action: %s\n", transit0); return "ID";
{ws}
%%
int main(int argc, char **argv)
{
    char *value;
    FILE *second;
    (void)argc;
    while ((value = LEXER()) != 0) printf("stdin %s %s %d:%d\n", value, TRANSIT, LINE, COLUMN);
    second = fopen(argv[1], "rb");
    if (second == 0 || INIT_LEXER(second) != 0) return 1;
    while ((value = LEXER()) != 0) printf("file %s %s %d:%d\n", value, TRANSIT, LINE, COLUMN);
    printf("after end: [%s] %d\n", TRANSIT, LEXER() == 0);
    fclose(second);
    return 0;
}
)spec";

// The action prints before its LEXER call returns, so "action: X" comes ahead of "stdin ID X 1:4".
TEST(OwnMain, UserCodeMainDrivesScanner) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kOwnMain, "-n").status, 0);
    Outcome compiled = scanner.compile();
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    scanner.dir().write("second.txt", "\n  if");
    scanner.dir().write("first.txt", "IF X\n");
    Outcome r = scanner.shell("./scanner second.txt < first.txt");
    EXPECT_EQ(r.out, "stdin IF IF 1:1\naction: X\nstdin ID X 1:4\nfile IF if 2:3\nafter end: [] 1\n");
    EXPECT_EQ(r.status, 0);
}

const char* const kNumbers = R"spec(%%
num [0-9]+
ws [ \n]+
%%
{num} return "NUM";
{ws}
%%
)spec";

// Declares the numbered names by hand and takes one token from each scanner per turn. Both
// pointers start non-null to enter the loop; a scanner that has returned 0 is not called again
// while the other runs on.
const char* const kTwoScanners = R"c(#include <stdio.h>
int init_lexer1(FILE *input);
char *lexer1(void);
extern char *transit1;
int init_lexer2(FILE *input);
char *lexer2(void);
extern char *transit2;
int main(int argc, char **argv)
{
    FILE *numbers = fopen(argv[1], "rb"), *words = fopen(argv[2], "rb");
    char *one = "", *two = "";
    (void)argc;
    if (numbers == 0 || words == 0 || init_lexer1(numbers) != 0 || init_lexer2(words) != 0) return 1;
    while (one != 0 || two != 0) {
        if (one != 0 && (one = lexer1()) != 0) printf("1 %s %s\n", one, transit1);
        if (two != 0 && (two = lexer2()) != 0) printf("2 %s %s\n", two, transit2);
    }
    return 0;
}
)c";

// Two scanners with different rules run in turn, so state shared between them would show as a
// wrong token or text, and a name defined in both would fail at the link.
TEST(VersionNumbers, TwoScannersLinkIntoOneProgram) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kNumbers, "lexer1.c -s1 -n", "numbers.l").status, 0);
    ASSERT_EQ(scanner.generate(kWords, "lexer2.c -s2 -n", "words.l").status, 0);
    scanner.dir().write("main.c", kTwoScanners);
    Outcome compiled = scanner.compile("lexer1.c lexer2.c main.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    // Three numbers against two words: the third turn prints "1 NUM 6" alone, after the words have
    // ended.
    scanner.dir().write("numbers.txt", "12 345 6");
    scanner.dir().write("words.txt", "IF X");
    Outcome r = scanner.shell("./scanner numbers.txt words.txt");
    EXPECT_EQ(r.out, "1 NUM 12\n2 IF IF\n1 NUM 345\n2 ID X\n1 NUM 6\n");
    EXPECT_EQ(r.status, 0);
}

TEST(VersionNumbers, EveryExternalNameCarriesTheNumber) {
    GeneratedScanner scanner;
    // -n leaves out the generated main, whose name could not end in the number.
    ASSERT_EQ(scanner.generate(kWords, "-s7 -n -h").status, 0);
    // Compiled with -c only, as there is no main to link.
    ASSERT_EQ(scanner.shell("cc -std=c99 -Dhuge= -c lexer.c").status, 0);
    Outcome symbols = scanner.shell("nm -g --defined-only lexer.o");
    ASSERT_EQ(symbols.status, 0);
    std::istringstream lines(symbols.out);
    int count = 0;
    // nm prints address, kind and name for each defined symbol, so three words are read per turn.
    // An empty list would pass the loop without a check; the count after it rules that out.
    for (std::string address, kind, name; lines >> address >> kind >> name; count++) {
        EXPECT_EQ(name.back(), '7') << name;
    }
    // dfa_states7, dfa_table7, transition_action7, transit7, init_lexer7, lexer7, morv_line7, morv_column7,
    // morv_transit7, morv_bytes_init_lexer7, morv_in_place_init_lexer7, and of input in pieces
    // morv_pieces_init_lexer7, morv_feed_init_lexer7, morv_feed_end_init_lexer7, morv_more_init_lexer7
    EXPECT_EQ(count, 15) << symbols.out;
}

}  // namespace
}  // namespace morv::test
