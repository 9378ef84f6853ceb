// --diff's search checked against brute force: random specifications and a
// one-rule edit of each (a rule deleted, moved, inserted, or its pattern or
// action changed), compiled in-process; every input over the letters the
// specifications use, up to a length, is scanned by both tables, and the
// shortest one whose token streams part must be as long as the search's
// input, which must itself part them (or neither exists). The bundled
// examples, each with itself and with edits, too.
#include "insight/SpecDiff.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compile/RuleCompiler.h"
#include "compile/RunRecord.h"
#include "driver/SpecificationPass.h"
#include "e2e/RandomSpec.h"
#include "insight/DiffReport.h"
#include "support/Messages.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// One specification compiled as a run compiles it, without files.
struct Compiled {
    Compiled(const std::string& spec, bool case_sensitive) : context(messages.file()), record(context.run.options) {
        context.run.options.no_case = !case_sensitive;
        context.run.writes_files = false;
        context.record = &record;
        RuleCompiler compiler(context);
        WorkingFiles files;
        // The stream reads the string's own bytes. That works because files is local to this
        // constructor and spec outlives it, and with mode "r" nothing is written through the
        // const_cast.
        files.specification.reset(fmemopen(const_cast<char*>(spec.data()), spec.size(), "r"));
        read_specification(context, files, compiler);
        compiler.finish("");
        // Read after finish, so that a failure noted while finishing counts as much as one noted
        // while reading.
        ok = context.run.exit_status() == 0;
        // The flag repeats the value given to no_case above, so that compiling and scanning agree
        // about case. The table is built whatever ok says; a caller whose specification may be
        // wrong has to test ok before using a search's answer.
        table = std::make_unique<ScanTable>(compiler.master(), !case_sensitive);
    }

    // The order of these members matters: context is built from messages.file() and record from
    // context.run.options, and members are initialized in the order they are declared.
    Messages messages;
    RunContext context;
    RunRecord record;
    std::unique_ptr<ScanTable> table;
    bool ok = false;
};

struct Pair {
    std::unique_ptr<Compiled> a, b;
    std::vector<int> actions_a, actions_b;

    Pair(const std::string& old_spec, const std::string& new_spec, bool case_sensitive)
        : a(std::make_unique<Compiled>(old_spec, case_sensitive)),
          b(std::make_unique<Compiled>(new_spec, case_sensitive)) {
        // Both records are numbered in one call, so that a number can be compared across the two
        // sides.
        std::tie(actions_a, actions_b) = action_numbers(a->record, b->record);
    }
    // Scans the whole input with each table and compares the streams by action number, without
    // asking find_difference, so it can judge that search's answers. A negative position means no
    // difference.
    bool parts(const std::string& input) const {
        return first_difference(token_stream(*a->table, input), actions_a, token_stream(*b->table, input), actions_b) >=
               0;
    }
    // At limit states the search gives up and answers Undecided. The default is large enough for
    // the tests that use it to insist on a decision.
    DiffAnswer search(std::size_t limit = 1000000) const {
        return find_difference(DiffSide{*a->table, actions_a}, DiffSide{*b->table, actions_b}, limit);
    }
};

// The length of a shortest input over the alphabet, up to longest, that
// parts the pair; -1 for none.
int brute_force(const Pair& pair, const std::string& alphabet, int longest) {
    // Each layer holds the texts of one length, grown from the layer before, so the first text
    // that parts the pair is a shortest one. The empty input is not tried. Twelve letters up to
    // length 4 make 12 + 144 + 1728 + 20736 = 22620 inputs, so longest has to stay small.
    std::vector<std::string> layer{""};
    for (int length = 1; length <= longest; ++length) {
        std::vector<std::string> next;
        for (const std::string& text : layer)
            for (char c : alphabet) {
                next.push_back(text + c);
                if (pair.parts(next.back())) return length;
            }
        layer.swap(next);
    }
    return -1;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A one-rule edit of a specification whose rules section is between its
// second and third "%%" line.
std::string edit_one_rule(const std::string& spec, std::mt19937& random) {
    // Gives 0 to n - 1, so n must be at least 1. The seed fixes the engine's numbers, but how the
    // distribution maps them is up to the standard library, so the edits can differ between
    // platforms.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<std::string> lines = lines_of(spec);
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "%%") separators.push_back(i);
    // Needs three lines that are exactly "%%" and at least one line between the second and the
    // third; each line there counts as a rule. Separators at 0, 3 and 6 give first 4, end 6 and
    // two rules.
    const std::size_t first = separators[1] + 1, end = separators[2];
    const int rules = static_cast<int>(end - first);
    const std::size_t at = first + static_cast<std::size_t>(pick(rules));
    const std::string& line = lines[at];
    // Without a blank, find gives npos and the whole line is the pattern, which leaves an empty
    // action.
    const std::string pattern = line.substr(0, line.find(' '));
    const char* const patterns[] = {"a", "ab", "A", "x", "0", "B1", "aa", "{d0}"};
    const char* const actions[] = {"", " return \"R1\";", " return \"Z\";", " return  \"R2\" ; "};
    switch (pick(5)) {
        case 0:
            // A lone rule is not deleted, which would empty the section; its action is changed
            // instead.
            if (rules > 1) {
                lines.erase(lines.begin() + static_cast<long>(at));
                break;
            }
            [[fallthrough]];
        case 1:
            // The drawn action may be the one already there, so an edit can leave the two
            // specifications alike.
            lines[at] = pattern + actions[pick(4)];
            break;
        case 2:
            lines[at] = std::string(patterns[pick(8)]) + line.substr(pattern.size());
            break;
        case 3: {
            // Copied before the erase, after which lines[at] is the following line.
            std::string moved = lines[at];
            lines.erase(lines.begin() + static_cast<long>(at));
            // With the rule taken out, rules - 1 are left, which makes rules places to insert at,
            // the old one among them: of three rules two remain, with places 0, 1 and 2.
            lines.insert(lines.begin() + static_cast<long>(first) + pick(rules), moved);
            break;
        }
        default:
            lines.insert(lines.begin() + static_cast<long>(first) + pick(rules + 1),
                         std::string(patterns[pick(8)]) + actions[pick(4)]);
    }
    std::string edited;
    for (const std::string& l : lines) edited += l + "\n";
    return edited;
}

void check_pair(const Pair& pair, const std::string& alphabet, int longest, int& differing) {
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining pairs
    // are still checked.
    ASSERT_TRUE(pair.a->ok && pair.b->ok);
    const DiffAnswer answer = pair.search();
    ASSERT_NE(answer.kind, DiffAnswer::Kind::Undecided);
    const int shortest = brute_force(pair, alphabet, longest);
    if (answer.kind == DiffAnswer::Kind::Equal) {
        EXPECT_EQ(shortest, -1) << "the search found no difference";
        return;
    }
    ++differing;
    EXPECT_TRUE(pair.parts(answer.input)) << "\"" << answer.input << "\"";
    const int found = static_cast<int>(answer.input.size());
    // An answer longer than longest is out of brute force's reach, which must then find nothing:
    // with longest 4, a found length of 3 demands 3, and one of 6 demands -1.
    EXPECT_EQ(shortest, found <= longest ? found : -1) << "\"" << answer.input << "\"";
}

TEST(SpecDiff, AgreesWithBruteForceOnRandomEdits) {
    const std::string alphabet = "aAbB01xX \t#\n";
    std::mt19937 random(21);
    int differing = 0, pairs = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const std::string spec = RandomSpec(seed).specification();
        const std::string edited = edit_one_rule(spec, random);
        SCOPED_TRACE("old:\n" + spec + "new:\n" + edited);
        Pair pair(spec, edited, seed % 3 == 0);
        if (!pair.a->ok || !pair.b->ok) continue;  // an edit that names no definition
        ++pairs;
        check_pair(pair, alphabet, 4, differing);
    }
    // These bounds keep the test from passing on pairs that show little: too many skipped, nearly
    // all alike or nearly all different. For 280 pairs, between 70 and 252 must differ.
    EXPECT_GE(pairs, 250);
    EXPECT_GE(differing, pairs / 4);
    EXPECT_LE(differing, pairs - pairs / 10);
}

TEST(SpecDiff, SpecificationAndItselfAreAlike) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        const std::string spec = RandomSpec(seed).specification();
        Pair pair(spec, spec, false);
        EXPECT_EQ(pair.search().kind, DiffAnswer::Kind::Equal) << spec;
    }
}

// Lengths are compared, not texts, because several inputs can be shortest. With abc changed to
// abd, "ab" scans alike on both sides, while "abc" and "abd" both part them.
struct KnownCase {
    const char* old_rules;
    const char* new_rules;
    const char* shortest;  // one shortest input that parts them, "" for none
};

// Each a case where the look-ahead decides: a token that ends only because
// the input that follows leads nowhere.
const KnownCase kKnown[] = {
    {"a return \"A\";\nabc return \"C\";\n", "a return \"A\";\nabc return \"C\";\n", ""},
    {"a return \"A\";\nabc return \"C\";\n", "a return \"A\";\nabd return \"C\";\n", "abc"},
    {"a return \"A\";\nb return \"B\";\n", "a return \"A\";\nb return \"B\";\nab return \"A\";\n", "ab"},
    {"a return \"A\";\n", "a return \"A\"; \t \n", ""},  // blanks after the action are trimmed
    {"a return \"A\";\n", "a  return \"A\";\n", ""},     // and blanks before it
    {"a return \"A\";\n", "a return \"A\" ;\n", "a"},    // but not those inside
    {"a return \"A\";\n", "a return \"B\";\n", "a"},
    {"a return \"A\";\nb ;\n", "a return \"A\";\n", "b"},                     // skipped or unexpected: different
    {"{as} return \"S\";\n", "{as} return \"S\";\naaa return \"S\";\n", ""},  // same split, same action
    {"{as} return \"S\";\n", "aaa return \"T\";\n{as} return \"S\";\n", "aaa"},
    {"{ab} return \"X\";\na return \"A\";\n", "a return \"A\";\n{ab} return \"X\";\n", "a"},
};

TEST(SpecDiff, KnownShortestInputs) {
    for (const KnownCase& c : kKnown) {
        SCOPED_TRACE(std::string(c.old_rules) + "--\n" + c.new_rules);
        const std::string head = "%%\nas [a]+\nab ab*\n%%\n";
        Pair pair(head + c.old_rules + "%%\n", head + c.new_rules + "%%\n", true);
        ASSERT_TRUE(pair.a->ok && pair.b->ok);
        const DiffAnswer answer = pair.search();
        if (std::string(c.shortest).empty()) {
            EXPECT_EQ(answer.kind, DiffAnswer::Kind::Equal) << answer.input;
        } else {
            EXPECT_EQ(answer.kind, DiffAnswer::Kind::Differs);
            EXPECT_EQ(answer.input.size(), std::string(c.shortest).size()) << answer.input;
            EXPECT_TRUE(pair.parts(c.shortest));
            EXPECT_TRUE(pair.parts(answer.input)) << answer.input;
        }
    }
}

TEST(SpecDiff, ASearchThatStopsSaysHowFarItFoundNoDifference) {
    // To know whether a c or d may follow, a scanner must remember which of the last nine letters
    // were a, up to 512 combinations. That gives the search many states to visit before it reaches
    // a difference.
    const std::string head = "%%\nlong (a|b)*a(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)";
    const std::string rules = "\n%%\na return \"A\";\nb return \"B\";\n{long} return \"L\";\n%%\n";
    Pair pair(head + "c" + rules, head + "d" + rules, true);
    const DiffAnswer whole = pair.search();
    EXPECT_EQ(whole.kind, DiffAnswer::Kind::Differs);
    // One a, eight more letters and the closing c or d.
    EXPECT_EQ(whole.input.size(), 10u);
    for (std::size_t limit : {2, 50, 400, 3000}) {
        const DiffAnswer stopped = pair.search(limit);
        ASSERT_EQ(stopped.kind, DiffAnswer::Kind::Undecided) << limit;
        EXPECT_EQ(stopped.states, limit);
        // The difference lies at length 10, so a stopped search may claim 9 at most. Brute force
        // then confirms the claim, with up to 4^9 = 262144 texts in its last layer.
        EXPECT_LT(stopped.searched, 10);
        EXPECT_EQ(brute_force(pair, "abcd", stopped.searched), -1);
    }
}

std::string read_example(const std::string& name) {
    std::FILE* file = std::fopen((std::string(MORV_SOURCE_DIR) + "/examples/" + name).c_str(), "rb");
    std::string text;
    char block[4096];
    for (std::size_t n; file && (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    if (file) std::fclose(file);
    return text;
}

TEST(SpecDiff, ExamplesWithThemselvesAndWithEdits) {
    const char* const examples[] = {"clike/clike.l", "calc/calc.l", "keywords/keywords.l", "cmake/words.l",
                                    "cmake/numbers.l"};
    // One engine serves all the examples in turn, so reordering the list or changing the number of
    // edits changes the edits that later examples get.
    std::mt19937 random(7);
    for (const char* name : examples) {
        SCOPED_TRACE(name);
        const std::string spec = read_example(name);
        const bool case_sensitive = std::string(name) == "clike/clike.l";
        EXPECT_EQ(Pair(spec, spec, case_sensitive).search().kind, DiffAnswer::Kind::Equal);
        for (int k = 0; k < 6; ++k) {
            const std::string edited = edit_one_rule(spec, random);
            Pair pair(spec, edited, case_sensitive);
            // A drawn pattern such as {d0} may name a definition the example lacks.
            if (!pair.b->ok) continue;
            const DiffAnswer answer = pair.search();
            ASSERT_NE(answer.kind, DiffAnswer::Kind::Undecided);
            if (answer.kind == DiffAnswer::Kind::Equal) continue;
            EXPECT_TRUE(pair.parts(answer.input)) << answer.input;
            // No shorter input over one byte of every class parts them.
            const std::vector<unsigned char> bytes = class_representatives(*pair.a->table, *pair.b->table);
            const std::string alphabet(bytes.begin(), bytes.end());
            // An answer of one byte gives 0, and brute force then has nothing to try.
            const int below = static_cast<int>(answer.input.size()) - 1;
            // With k classes, lengths 1 and 2 cost k + k * k scans by each table, and length 3
            // would add k cubed. Longer answers are therefore checked for parting the pair, but
            // not for being shortest.
            if (below <= 2) {
                EXPECT_EQ(brute_force(pair, alphabet, below), -1) << answer.input;
            }
        }
    }
}

}  // namespace
}  // namespace morv::test
