/*
 * Checks the C text, and the optional data file, that writeTables makes of an automaton. The
 * automaton is either read from a short text by dfa_of or built by merging numbered rule automata
 * and then reorganising the result. In the output a state becomes a row of mark, index of its
 * first pair and number of pairs, and a transition becomes a pair of byte code and next state. The
 * options in run_ decide the table names and where the pairs go, so a test sets them before it
 * writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "dfa/Reorganise.h"
#include "dfa/Substitute.h"
#include "dfa/TableWriter.h"

namespace morv::test {
namespace {

// The suffix 0 belongs to a run whose version number is 0, so a test that sets another number has
// to spell out its own head. The space before the line break is part of the expected text.
const char* const kStateHead = "#define DFA_STATES dfa_states0\nint dfa_states0[][3] = { \n";

class TableWriterTest : public InTempDir {
protected:
    // The output that writeTables may hand back has to be committed before a test reads the data
    // file; the table text itself can be read without that step.
    std::string tables(const Dfa& master) {
        std::unique_ptr<AtomicOutput> data = writeTables(run_, "transit.tab", master);
        if (data) data->commit();
        return read("transit.tab");
    }

    // The master of the rules given as token texts, finished as a run does.
    std::unique_ptr<Dfa> finished(const std::vector<std::string>& rules) {
        // Rules are numbered from 1 because a row shows mark 0 for a state that ends no rule.
        // Merging comes first and reorganisation once at the end, over all rules together.
        auto master = std::make_unique<Dfa>();
        for (std::size_t i = 0; i < rules.size(); ++i)
            merge_numbered(run_, *master, *rule_dfa(rules[i], static_cast<int>(i) + 1));
        reorganise(run_, *master);
        return master;
    }

    // The pair array text of one state with n transitions to itself.
    std::string pair_array(int n) {
        // With n = 2 the automaton is "0 A>0 B>0". Cutting at "int DFA_TABLE" drops the state
        // rows, so it works only while the pairs are written into the text and not to a data file.
        std::string automaton = "0";
        for (int i = 0; i < n; ++i) automaton += " " + std::string(1, static_cast<char>('A' + i)) + ">0";
        std::string text = tables(*dfa_of(automaton));
        return text.substr(text.find("int DFA_TABLE"));
    }
};

TEST_F(TableWriterTest, ZeroOrOneStarRule) {
    EXPECT_EQ(tables(*finished({"LeftP LeftP 0 OrP 1 RightP StarP RightP"})),
              std::string("#define TOTAL_DFA 1\n") + kStateHead +
                  "     {1, 0, 2}, \n     0 };\n#define DFA_TABLE dfa_table0\n"
                  "int DFA_TABLE[][2] = {\n {48, 0}, {49, 0}, 0 };\n");
}

// After "A" the row {1, 1, 1} says mark 1, first pair at index 1, one pair; that pair {66, 2}
// leads on "B" to the state with mark 2. With the data file on, the state rows stay the same and
// the pairs move to "dfa0.tbl", one per line and without the closing 0.
TEST_F(TableWriterTest, RulesAAndAB) {
    std::unique_ptr<Dfa> master = finished({"LeftP A RightP", "LeftP A B RightP"});
    std::string states = std::string("#define TOTAL_DFA 3\n") + kStateHead +
                         "     {0, 0, 1}, \n     {1, 1, 1}, \n     {2, 2, 0}, \n     0 };\n"
                         "#define DFA_TABLE dfa_table0\n";
    EXPECT_EQ(tables(*master), states + "int DFA_TABLE[][2] = {\n {65, 1}, {66, 2}, 0 };\n");

    run_.options.dfa_data_file = true;
    EXPECT_EQ(tables(*master), states +
                                   "#define DFA_TABLE_SIZE 2\nint huge DFA_TABLE[2][2];\n"
                                   "#define DFA_TABLE_FILE \"dfa0.tbl\"\n");
    EXPECT_EQ(read("dfa0.tbl"), "65 1\n66 2\n");
}

TEST_F(TableWriterTest, SevenPairsOnFirstLineThenEight) {
    EXPECT_EQ(pair_array(0), "int DFA_TABLE[][2] = {\n 0 };\n");
    EXPECT_EQ(pair_array(7),
              "int DFA_TABLE[][2] = {\n {65, 0}, {66, 0}, {67, 0}, {68, 0}, {69, 0}, {70, 0}, "
              "{71, 0}, 0 };\n");
    EXPECT_EQ(pair_array(8),
              "int DFA_TABLE[][2] = {\n {65, 0}, {66, 0}, {67, 0}, {68, 0}, {69, 0}, {70, 0}, "
              "{71, 0},\n {72, 0}, 0 };\n");
    // Fifteen pairs fill the first line with seven and the second with eight. The search starts
    // before the final line break, so it finds the break that opens the last line.
    std::string fifteen = pair_array(15);
    EXPECT_EQ(fifteen.substr(fifteen.rfind('\n', fifteen.size() - 2)),
              "\n {72, 0}, {73, 0}, {74, 0}, {75, 0}, {76, 0}, {77, 0}, {78, 0}, {79, 0}, 0 };\n");
    // The sixteenth pair no longer fits on the second line and opens a third.
    std::string sixteen = pair_array(16);
    EXPECT_EQ(sixteen.substr(sixteen.rfind('\n', sixteen.size() - 2)), "\n {80, 0}, 0 };\n");
}

TEST_F(TableWriterTest, NoPairsWithDataFile) {
    run_.options.dfa_data_file = true;
    std::string text = tables(*dfa_of("0"));
    EXPECT_NE(text.find("#define DFA_TABLE_SIZE 0\nint huge DFA_TABLE[0][2];\n"), std::string::npos);
    EXPECT_EQ(read("dfa0.tbl"), "");
}

TEST_F(TableWriterTest, VersionNumberNamesTablesAndDataFile) {
    run_.options.version_number = 5;
    run_.options.dfa_data_file = true;
    std::string text = tables(*dfa_of("0 x>0"));
    EXPECT_EQ(text,
              "#define TOTAL_DFA 1\n#define DFA_STATES dfa_states5\nint dfa_states5[][3] = { \n"
              "     {0, 0, 1}, \n     0 };\n#define DFA_TABLE dfa_table5\n#define DFA_TABLE_SIZE 1\n"
              "int huge DFA_TABLE[1][2];\n#define DFA_TABLE_FILE \"dfa5.tbl\"\n");
    EXPECT_EQ(read("dfa5.tbl"), "120 0\n");
}

// Marks 3, 1, 2 give 1, the repeated mark 2 gives 2, and no mark gives 0. The second state has no
// pairs but still gets index 2, the same as the third state, whose pair comes next. Byte 233 is
// written as a signed char: 233 - 256 = -23.
TEST_F(TableWriterTest, RowsTakeLowestMarkAndRunningIndex) {
    std::string text = tables(*dfa_of("0(3,1,2) a>1 b>2 | 1(2,2) | 2 <233>>0"));
    EXPECT_NE(text.find("     {1, 0, 2}, \n     {2, 2, 0}, \n     {0, 2, 1}, \n     0 };\n"), std::string::npos);
    EXPECT_NE(text.find(" {97, 1}, {98, 2}, {-23, 0}, 0 };\n"), std::string::npos);
}

TEST(SymbolCodeTest, Codes) {
    struct Case {
        const char* label;
        int code;
    };
    // A named symbol must match exactly: "SpacE" is 32, but "spacE" falls back to its first byte,
    // 115. The same fallback gives 108 for "letter", and bytes from 0x80 up come out negative.
    const Case cases[] = {{"SpacE", 32}, {"CreturN", 13}, {"FormfeeD", 12}, {"LinefeeD", 10},
                          {"HtaB", 9},   {"VtaB", 11},    {"x", 120},       {"letter", 108},
                          {"\xff", -1},  {"\x80", -128},  {"", 0},          {"spacE", 115}};
    for (const Case& c : cases) EXPECT_EQ(symbolCode(c.label), c.code) << c.label;
}

// A byte that reaches the master under two labels gives one pair, not two.
TEST_F(TableWriterTest, TabAndHtaBGiveOnePair) {
    std::unique_ptr<Dfa> master = std::make_unique<Dfa>();
    merge_numbered(run_, *master, *rule_dfa("LeftP HtaB RightP", 1));
    merge_numbered(run_, *master, *rule_dfa("LeftP <9> x RightP", 2));
    merge_numbered(run_, *master, *rule_dfa("LeftP letter RightP", 3));
    // Substitution has to come before reorganisation, which joins the equal and clashing
    // transitions it brings in. The tab then leads to one state for rules 1 and 3, whose row shows
    // the lower mark 1, and from there "x" reaches the state of rule 2.
    substitute("letter", {LabelEntry{"x", 0}, LabelEntry{"HtaB", 0}}, *master);
    reorganise(run_, *master);
    EXPECT_EQ(tables(*master), std::string("#define TOTAL_DFA 4\n") + kStateHead +
                                   "     {0, 0, 2}, \n     {1, 2, 1}, \n     {3, 3, 0}, \n     {2, 3, 0}, \n"
                                   "     0 };\n#define DFA_TABLE dfa_table0\n"
                                   "int DFA_TABLE[][2] = {\n {9, 1}, {120, 2}, {120, 3}, 0 };\n");
}

TEST_F(TableWriterTest, FileThatCannotBeCreatedEndsRun) {
    try {
        writeTables(run_, "no-such-dir/transit.tab", *dfa_of("0"));
        FAIL() << "no fatal exit";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(said(), "[MORV] Error: Open file no-such-dir/transit.tab error.\n");

    // A directory under the data file's name makes that file impossible to create while
    // "transit.tab" itself can still be written, so the second error path is reached.
    std::filesystem::create_directory("dfa0.tbl");
    run_.options.dfa_data_file = true;
    try {
        writeTables(run_, "transit.tab", *dfa_of("0"));
        FAIL() << "no fatal exit";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    EXPECT_NE(said().find("[MORV] Error: Open file dfa0.tbl error.\n"), std::string::npos);
}

}  // namespace
}  // namespace morv::test
