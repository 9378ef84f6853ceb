// --stats and --max-states as a user runs them: the block on standard error
// agrees with the files the run wrote and with what the compiled scanner's
// INIT_LEXER builds; the run's own output stays byte for byte; a run stopped
// by --max-states exits 2, names the largest rules and leaves no output.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "e2e/FilesLeft.h"
#include "e2e/GeneratedScanner.h"
#include "e2e/RandomSpec.h"

namespace morv::test {
namespace {

std::string example(const std::string& name) { return read_file(std::string(MORV_SOURCE_DIR) + "/examples/" + name); }

// The number after "  NAME" on its line of the block, -1 when there is none.
long long figure(const std::string& block, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(block, match, std::regex("\n  " + name + " +([0-9]+)"))) return -1;
    return std::stoll(match[1]);
}

// A main that prints what INIT_LEXER built, in the words of the block, from
// the blocks the scanner took from malloc (linked with --wrap=malloc): the
// table's block holds the rows of cells, the block of loop maps 256 bytes a
// map and one more, and the byte classes are in the scanner's state.
const char* const kPackedMain = R"code(
void *__real_malloc(size_t size);
static struct {
    void *block;
    size_t size;
} taken[4096];
static int taken_count;

void *__wrap_malloc(size_t size)
{
    void *block = __real_malloc(size);
    if (taken_count < 4096) {
        taken[taken_count].block = block;
        taken[taken_count].size = size;
        taken_count++;
    }
    return block;
}

/* The size asked for the block last given at that address. */
static size_t size_of(const void *block)
{
    int i;
    for (i = taken_count - 1; i >= 0; i--)
        if (taken[i].block == block) return taken[i].size;
    return 0;
}

int main(void)
{
    int c, seen[256] = {0}, classes = 0;
    size_t table, stays, cells;
    if (INIT_LEXER(stdin) != 0) return 1;
    for (c = 0; c < 256; c++) {
        if (!seen[morv_scan.classes[c]]) classes++;
        seen[morv_scan.classes[c]] = 1;
    }
    table = size_of(morv_scan.table);
    stays = size_of(morv_scan.stays);
    cells = (size_t)morv_scan.width;
    printf("%lu bytes (%lu rows of %lu cells, %lu loop maps, %d classes)\n",
           (unsigned long)(table + stays + sizeof morv_scan.classes), (unsigned long)(table / sizeof *morv_scan.table / cells),
           (unsigned long)cells, (unsigned long)(stays / 256), classes);
    return 0;
}
)code";

// Many keywords: more than 255 states, so the scanner's direct table is of unsigned short.
std::string keywords(int count) {
    std::string spec = "%%\nblank [ \\n]+\n%%\n";
    for (int k = 0; k < count; ++k) spec += "K" + std::to_string(1000 + k) + " return \"K\";\n";
    return spec + "{blank}\n%%\n";
}

struct PackedCase {
    std::string spec;
    std::string options;
};

TEST(Stats, PackedTablesAreWhatTheCompiledScannerBuilds) {
    std::vector<PackedCase> cases = {{example("clike/clike.l"), "-c"},
                                     {example("clike/clike.l"), ""},
                                     {example("keywords/keywords.l"), ""},
                                     {keywords(300), ""},
                                     {keywords(300), "-c -h"}};
    for (unsigned seed = 1; seed <= 6; ++seed)
        cases.push_back({RandomSpec(seed).specification(), seed % 2 ? "-c" : ""});
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.options + "\n" + c.spec.substr(0, 300));
        GeneratedScanner scanner;
        Outcome stats = scanner.generate(c.spec + kPackedMain, "-n --no-warnings --stats " + c.options);
        ASSERT_EQ(stats.status, 0) << stats.out << stats.err;
        std::smatch packed;
        ASSERT_TRUE(std::regex_search(stats.err, packed, std::regex("tables after INIT_LEXER  ([^\n]*)\n")))
            << stats.err;
        ASSERT_EQ(scanner.compile("lexer.c", "-Dhuge= -Wl,--wrap=malloc").status, 0);
        EXPECT_EQ(scanner.shell("./scanner </dev/null").out, std::string(packed[1]) + "\n");
        EXPECT_EQ(figure(stats.err, "byte classes"),
                  std::stoll(std::regex_replace(std::string(packed[1]), std::regex(".* ([0-9]+) classes.*"), "$1")));
    }
}

TEST(Stats, FiguresAgreeWithTheFilesAndTheOutputStaysAsItIs) {
    GeneratedScanner plain, counted;
    const std::string spec = example("clike/clike.l");
    Outcome a = plain.generate(spec, "-c -k");
    Outcome b = counted.generate(spec, "-c -k --stats");
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(plain.dir().read("lexer.c"), counted.dir().read("lexer.c"));
    EXPECT_EQ(files_left(plain.dir().path()), files_left(counted.dir().path()));
    const std::string lexer = counted.dir().read("lexer.c");
    std::smatch total;
    ASSERT_TRUE(std::regex_search(lexer, total, std::regex("#define TOTAL_DFA ([0-9]+)")));
    EXPECT_EQ(figure(b.err, "states"), std::stoll(total[1]));
    EXPECT_EQ(figure(b.err, "table text"), static_cast<long long>(counted.dir().read("transit.tab").size()));
    EXPECT_EQ(figure(b.err, "generated file"), static_cast<long long>(lexer.size()));
    std::string pairs = counted.dir().read("transit.tab");
    long long count = 0;
    for (std::size_t at = pairs.find("\n", pairs.find("int DFA_TABLE[][2]"));
         (at = pairs.find(" {", at + 1)) != std::string::npos;)
        ++count;
    EXPECT_EQ(figure(b.err, "transitions"), count);
    EXPECT_NE(b.err.find("\n  time "), std::string::npos);
    EXPECT_NE(b.err.find("\n  peak memory "), std::string::npos);
    EXPECT_NE(b.err.find("largest rules (own automaton):\n    rule 8 return (line 30): 7 states, 6 transitions"),
              std::string::npos)
        << b.err;
}

TEST(Stats, AnotherSkeletonIsNotMeasured) {
    GeneratedScanner scanner;
    scanner.dir().write_skeletons("/* a scanner of my own */\n");
    Outcome r = scanner.generate(kWords, "--stats");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("tables after INIT_LEXER  not measured: lexer.c holds another scanner skeleton"),
              std::string::npos)
        << r.err;
}

TEST(Stats, ARunThatWritesNoFileShowsNoFileFigures) {
    GeneratedScanner scanner;
    scanner.dir().write("input.txt", "IF X\n");
    Outcome r = scanner.generate(kWords, "--stats --try input.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(figure(r.err, "states"), -1) << r.err;
    EXPECT_EQ(r.err.find("table text"), std::string::npos);
    EXPECT_EQ(r.err.find("generated file"), std::string::npos);
    EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"spec.l", "input.txt"}));
}

// A rule whose own automaton has 2^7 states.
const char* const kBlowUp =
    "%%\nlong (a|b)*a(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)\n%%\nA return \"A\";\n{long} return \"L\";\n"
    "B return \"B\";\n%%\n";
// The same through a class, which is one label until the substitution.
const char* const kBlowUpLate =
    "%%\nab [ab]\nlong ({ab})*a{ab}{ab}{ab}{ab}{ab}{ab}\n%%\nA return \"A\";\n"
    "{long} return \"L\";\nB return \"B\";\n%%\n";

TEST(MaxStates, StopsWithStatusTwoNamingTheLargestRulesAndLeavesNoOutput) {
    GeneratedScanner scanner;
    Outcome r = scanner.generate(kBlowUp, "-c --max-states 40");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "morv: error: the automaton has 130 states after rule 2, more than --max-states 40\n"
              "morv: the largest rules so far:\n"
              "    rule 2 {long} (line 5): 128 states, 256 transitions, +128 in the master\n"
              "    rule 1 A (line 4): 2 states, 1 transitions, +2 in the master\n");
    EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"spec.l"}));
    Outcome kept = scanner.shell(quoted_morv() + " spec.l -c --max-states 40 -k --stats");
    EXPECT_EQ(kept.status, 2);
    EXPECT_EQ(kept.err.find("morv --stats"), std::string::npos);
    EXPECT_FALSE(scanner.dir().exists("lexer.c"));
}

TEST(MaxStates, TheFinishedAutomatonCountsToo) {
    GeneratedScanner scanner;
    Outcome late = scanner.generate(kBlowUpLate, "-c --max-states 40");
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.err.find("morv: error: the finished automaton has more than --max-states 40 states: its "
                            "construction stopped there, after the classes were expanded\n"),
              0u)
        << late.err;
    EXPECT_FALSE(scanner.dir().exists("lexer.c"));
    GeneratedScanner enough;
    Outcome r = enough.generate(kBlowUpLate, "-c --max-states 131");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    GeneratedScanner plain;
    plain.generate(kBlowUpLate, "-c");
    EXPECT_EQ(enough.dir().read("lexer.c"), plain.dir().read("lexer.c"));
}

// Classes expanded, one short rule becomes some 8 million states (2^23):
// the bound stops that construction itself, long before memory runs out.
TEST(MaxStates, StopsTheFinalConstructionNearTheBound) {
    std::string spec = "%%\nab [ab]\nlong ({ab})*a";
    for (int i = 0; i < 22; ++i) spec += "{ab}";
    spec += "\n%%\n{long} return \"L\";\n%%\n";
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", spec);
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;  // the sanitizer's shadow memory needs more address space
#else
    const std::string limit = "ulimit -v 1000000; ";
#endif
    Outcome r = scanner.shell(limit + quoted_morv() + " spec.l -c --max-states 1000");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find("morv: error: the finished automaton has more than --max-states 1000 states"), 0u) << r.err;
    EXPECT_EQ(r.out.find("out of store"), std::string::npos) << r.out;
    EXPECT_EQ(files_left(scanner.dir().path()), (std::set<std::string>{"spec.l"}));
}

TEST(MaxStates, RefusesWhatIsNoNumberOfStates) {
    for (const char* value : {"0", "-3", "x", "", "99999999999"}) {
        GeneratedScanner scanner;
        // --name=VALUE: a value that begins with "-" is not taken from the next argument.
        Outcome r = scanner.generate(kWords, std::string("'--max-states=") + value + "'");
        EXPECT_EQ(r.status, 1) << value;
        EXPECT_NE(r.out.find("[MORV] Error: --max-states needs a number of states from 1 to 2147483647"),
                  std::string::npos)
            << r.out;
    }
}

}  // namespace
}  // namespace morv::test
