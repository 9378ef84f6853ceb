// --graph FILE.dot: the bundled examples' graphs render with Graphviz, and
// their edges are exactly the transitions of the generated tables (the
// pairs the scanner uses: the first on a byte in each state), dashed where
// default folding keeps them from firing; accepting states name the table's
// rule. --graph-rule N draws one rule's own automaton.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

using Transition = std::tuple<int, int, int>;  // state, byte, target

// Both readers below fill this same shape, tables_of from lexer.c and tables_of_graph from the dot
// file, so the test can compare the two with plain equality. A state that accepts nothing has no
// entry in accepting.
struct Tables {
    std::map<int, int> accepting;  // state -> rule
    std::set<Transition> transitions;
};

// Expects from to occur in the text. The search for to starts after it, so digits inside either
// marker are never collected.
std::vector<int> numbers_between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from) + from.size();
    const std::string part = text.substr(start, text.find(to, start) - start);
    std::vector<int> numbers;
    static const std::regex number("-?[0-9]+");
    for (std::sregex_iterator it(part.begin(), part.end(), number), end; it != end; ++it)
        numbers.push_back(std::stoi(it->str()));
    return numbers;
}

// Each state is a row of three numbers: accepted rule or 0, index of its first pair, number of
// pairs. With rows 0,0,2 and 1,2,1, state 0 accepts nothing and owns pairs 0 and 1, while state 1
// accepts rule 1 and owns pair 2.
Tables tables_of(const std::string& lexer) {
    // The end marker begins with the closing 0 of the array, which keeps that 0 out of the
    // numbers.
    const std::vector<int> rows = numbers_between(lexer, "dfa_states0[][3] = {", "0 };");
    const std::vector<int> pairs = numbers_between(lexer, "DFA_TABLE[][2] = {", " 0 };");
    Tables tables;
    for (std::size_t s = 0; s + 2 < rows.size(); s += 3) {
        const int state = static_cast<int>(s / 3);
        if (rows[s] != 0) tables.accepting[state] = rows[s];
        std::set<int> seen;
        for (int k = rows[s + 1]; k < rows[s + 1] + rows[s + 2]; ++k) {
            // Bytes above 127 may be written as negative chars: -61 becomes 195, the value
            // label_byte gives for \xC3.
            const int byte = pairs[2 * k] < 0 ? pairs[2 * k] + 256 : pairs[2 * k];
            // A later pair for a byte already seen in this state is dropped, since the scanner
            // would stop at the first.
            if (seen.insert(byte).second) tables.transitions.insert({state, byte, pairs[2 * k + 1]});
        }
    }
    return tables;
}

// One byte of an edge label at text[i]: \\ \t \n \r \- \xHH or itself.
int label_byte(const std::string& text, std::size_t& i) {
    if (text[i] != '\\') return static_cast<unsigned char>(text[i++]);
    const char c = text[i + 1];
    i += 2;
    if (c == 'x') {
        i += 2;
        return std::stoi(text.substr(i - 2, 2), nullptr, 16);
    }
    // Any other escaped character stands for itself, which covers the backslash and the dash.
    return c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
}

// A label is a list of items parted by single spaces, each a byte or a range: "A-C _" gives A, B,
// C and _.
std::set<int> label_bytes(const std::string& label) {
    std::set<int> bytes;
    for (std::size_t i = 0; i < label.size();) {
        const int first = label_byte(label, i);
        int last = first;
        // A bare dash here can only mean a range, because a literal dash is written with a
        // backslash.
        if (i < label.size() && label[i] == '-') last = label_byte(label, ++i);
        for (int b = first; b <= last; ++b) bytes.insert(b);
        if (i < label.size()) {
            EXPECT_EQ(label[i], ' ') << label;
            ++i;
        }
    }
    return bytes;
}

// Takes off the quoting of the dot string only. The label's own escapes were doubled by it, so
// \\x41 in the file becomes \x41, ready for label_byte.
std::string dot_unquoted(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) plain += text[i] == '\\' ? text[++i] : text[i];
    return plain;
}

Tables tables_of_graph(const std::string& dot, bool no_case) {
    // The label group is greedy and the pattern is anchored at the line's end, so quotes inside a
    // label stay part of it.
    static const std::regex edge("^  ([0-9]+) -> ([0-9]+) \\[label=\"(.*)\"(, style=dashed)?\\];$");
    static const std::regex node("^  ([0-9]+) \\[shape=doublecircle, label=\"[0-9]+\\\\nrule ([0-9]+).*\"\\];$");
    Tables tables;
    std::istringstream lines(dot);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, m, node)) tables.accepting[std::stoi(m[1])] = std::stoi(m[2]);
        if (!std::regex_match(line, m, edge)) continue;
        const bool dashed = m[4].matched;
        for (int byte : label_bytes(dot_unquoted(m[3]))) {
            // Dashed must hold for all bytes of an edge or for none, so under folding a label may
            // not mix a-z with other bytes.
            EXPECT_EQ(dashed, no_case && byte >= 'a' && byte <= 'z') << line;
            // A failed insert means that two edges draw the same transition.
            EXPECT_TRUE(tables.transitions.insert({std::stoi(m[1]), byte, std::stoi(m[2])}).second) << line;
        }
    }
    return tables;
}

class BundledGraph : public ::testing::TestWithParam<const char*> {};

TEST_P(BundledGraph, RendersAndHoldsExactlyTheTableTransitions) {
    const BundledExample example(GetParam());
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(example.spec, example.options + " --graph graph.dot").status, 0);
    const Tables expected = tables_of(scanner.dir().read("lexer.c"));
    const Tables drawn = tables_of_graph(scanner.dir().read("graph.dot"), example.folds());
    EXPECT_EQ(drawn.transitions, expected.transitions);
    EXPECT_EQ(drawn.accepting, expected.accepting);
    // Without this, two readers that both found nothing would pass as equal.
    EXPECT_FALSE(expected.transitions.empty());
    // Skipping comes only after the comparisons, which need no Graphviz.
    if (scanner.shell("command -v dot").status != 0) GTEST_SKIP() << "Graphviz (dot) is not installed";
    Outcome rendered = scanner.shell("dot -Tsvg graph.dot -o graph.svg");
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_NE(scanner.dir().read("graph.svg").find("<svg"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledGraph, ::testing::ValuesIn(kBundledExamples), NamedByText());

// Three rules, numbered from 1 in order: {n}, IF and the dash. Hence 4 is the first number that
// must be refused.
const char* const kSpec = "%%\nd [0-9]\nn {d}+\n%%\n{n} ;\nIF ;\n- ;\n%%\n";

TEST(Graph, MergesParallelEdgesAndDashesFoldedLetters) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate("%%\nw [A-Za-z]+\n%%\n{w} ;\n%%\n", "--graph g.dot").status, 0);
    const std::string dot = scanner.dir().read("g.dot");
    // All 52 letters lead from state 0 to state 1, yet they make two edges, as only the lower-case
    // half is dashed.
    EXPECT_NE(dot.find("  0 -> 1 [label=\"A-Z\"];\n  0 -> 1 [label=\"a-z\", style=dashed];\n"), std::string::npos)
        << dot;
}

TEST(Graph, OfOneRuleShowsItsClassesByName) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kSpec, "--graph r.dot --graph-rule 1").status, 0);
    EXPECT_EQ(scanner.dir().read("r.dot"),
              "digraph morv {\n  rankdir=LR;\n  node [shape=circle];\n  start [shape=point, label=\"\"];\n"
              "  start -> 0;\n  0;\n  1 [shape=doublecircle, label=\"1\\nrule 1 {n}\"];\n"
              "  0 -> 1 [label=\"{d}\"];\n  1 -> 1 [label=\"{d}\"];\n}\n");
    EXPECT_TRUE(scanner.dir().exists("lexer.c"));
    ASSERT_EQ(scanner.generate(kSpec, "--graph l.dot --graph-rule 2").status, 0);
    const std::string literal = scanner.dir().read("l.dot");
    EXPECT_NE(literal.find("  0 -> 1 [label=\"I\"];\n  1 -> 2 [label=\"F\"];\n"), std::string::npos) << literal;
}

// Under default folding an edge labelled with a class of letters a to z only
// never fires either: dashed, as a range label of those letters is.
TEST(Graph, OfOneRuleDashesClassesThatFoldingMakesUnreachable) {
    const std::string spec = "%%\nlower [a-z]\nup [A-Z]\nw {lower}{up}\n%%\n{w} ;\n%%\n";
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(spec, "--graph g.dot --graph-rule 1 --no-warnings").status, 0);
    const std::string dot = scanner.dir().read("g.dot");
    EXPECT_NE(dot.find("  0 -> 1 [label=\"{lower}\", style=dashed];\n"), std::string::npos) << dot;
    EXPECT_NE(dot.find("  1 -> 2 [label=\"{up}\"];\n"), std::string::npos) << dot;
    ASSERT_EQ(scanner.generate(spec, "-c --graph c.dot --graph-rule 1").status, 0);
    EXPECT_NE(scanner.dir().read("c.dot").find("  0 -> 1 [label=\"{lower}\"];\n"), std::string::npos);
}

// A --graph-rule value that names no rule is an error of the command line,
// whatever the number: status 1, no file.
TEST(Graph, RuleNumberOutOfRangeIsRefused) {
    struct Case {
        const char* options;
        const char* out;
    };
    const Case cases[] = {
        {"--graph r2.dot --graph-rule 4", "[MORV] Error: --graph-rule needs a rule number from 1 to 3, not 4\n"},
        {"--graph r2.dot --graph-rule 0",
         "[MORV] Error: --graph-rule needs a rule number from 1 to 2147483647, not 0\n"},
        {"--graph-rule 2", "[MORV] Error: Option --graph-rule needs --graph FILE\n"},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        Outcome missing = scanner.generate(kSpec, c.options);
        EXPECT_EQ(missing.out, c.out) << c.options;
        EXPECT_EQ(missing.err, "") << c.options;
        EXPECT_EQ(missing.status, 1) << c.options;
        EXPECT_FALSE(scanner.dir().exists("r2.dot"));
        EXPECT_FALSE(scanner.dir().exists("lexer.c"));
    }
}

// The graph is an output like the generated file: put in place only by a
// run that ends with 0, so a failed run, a --warnings-as-errors run or a
// write error leaves an older graph as it was; --try and --examples write
// no file, and --graph beside them is refused.
TEST(GraphFile, PutInPlaceOnlyBySuccessfulRuns) {
    struct Case {
        const char* spec;
        const char* options;
        int status;
    };
    const Case cases[] = {
        {"%%\n%%\n{q} ;\nA ;\n%%\n", "--graph g.dot", 2},
        {kSpec, "-cx --warnings-as-errors --graph g.dot", 2},
        {kSpec, "--graph g.dot --try in.txt", 1},
        {kSpec, "--examples --graph g.dot", 1},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        scanner.dir().write("g.dot", "older\n");
        scanner.dir().write("in.txt", "IF\n");
        EXPECT_EQ(scanner.generate(c.spec, c.options).status, c.status) << c.options;
        EXPECT_EQ(scanner.dir().read("g.dot"), "older\n") << c.options;
        EXPECT_EQ(scanner.shell("ls -A | grep -vx -e .stderr -e spec.l -e g.dot -e in.txt").out, "") << c.options;
    }
}

TEST(GraphFile, WriteErrorIsReportedAndLeavesTheOlderGraph) {
    // Many states and tiny skeletons: the graph is the largest file, so a
    // size limit between the two stops the graph only.
    std::string spec = "%%\n%%\n";
    for (int k = 0; k < 200; ++k) spec += "K" + std::to_string(k) + "X ;\n";
    spec += "%%\n";
    RunDir dir;
    dir.write_skeletons();
    dir.write("spec.l", spec);
    ASSERT_EQ(dir.morv({"spec.l", "--graph", "g.dot"}).status, 0);
    const std::size_t output = dir.read("lexer.c").size(), graph = dir.read("g.dot").size();
    ASSERT_GT(graph, output + 2);
    dir.write("g.dot", "older\n");
    Child run(dir, {"spec.l", "new.c", "--graph", "g.dot"}, static_cast<long>((output + graph) / 2));
    RunResult r = run.wait();
    EXPECT_EQ(r.out, "[MORV] Error: cannot write g.dot: File too large\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dir.read("g.dot"), "older\n");
    EXPECT_FALSE(dir.exists("new.c"));
}

}  // namespace
}  // namespace morv::test
