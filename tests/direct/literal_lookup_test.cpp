/*
 * Checks which literal rules are taken out of a byte automaton and how many states are left. Each
 * case builds a master around the word IF, turns it into byte states, splits off the literals and
 * compares them, in order, with the expected ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "direct/ByteAutomaton.h"
#include "direct/LiteralLookup.h"

namespace morv::test {
namespace {

// IF (its own path 0 > 1 > 2) beside identifiers of I, F and J (state 3).
// The marks of state 2, the rule numbers and the start state vary by case.
std::string keyword_master(const char* if_marks, const char* ident, const char* start = "0 I>1 F>3 J>3") {
    return std::string(start) + " | 1(" + ident + ") F>2 I>3 J>3 | 2(" + if_marks + ") F>3 I>3 J>3 | 3(" + ident +
           ") F>3 I>3 J>3";
}

struct Case {
    const char* what;
    std::string master;
    std::vector<std::string> texts;  // by rule number
    // Indexed by rule number like texts: {0, 0, 1} marks rule 2, the identifiers.
    std::vector<char> quiet;
    bool no_case;
    std::vector<std::string> taken;  // "TEXT rule>after"
    // With IF taken out, states 1, 2 and 3 accept the same rule with equal transitions and join,
    // so 2 of 4 remain. In the last case state 2 then accepts rule 2 but 1 and 3 accept rule 3, so
    // 4 stay.
    std::size_t states;
};

std::vector<Case> cases() {
    return {
        {"a keyword before the identifiers leaves, its path joins them",
         keyword_master("1,2", "2"),
         {"", "IF", ""},
         {},
         false,
         {"IF 1>2"},
         2},
        {"under folding its text is read in capitals",
         keyword_master("1,2", "2"),
         {"", "if", ""},
         {},
         true,
         {"IF 1>2"},
         2},
        {"after the identifiers it never wins, and stays",
         keyword_master("1,2", "1"),
         {"", "", "IF"},
         {},
         false,
         {},
         4},
        {"an identifier rule whose action does nothing keeps it",
         keyword_master("1,2", "2"),
         {"", "IF", ""},
         {0, 0, 1},
         false,
         {},
         4},
        {"a path that another text shares keeps it",
         keyword_master("1,2", "2", "0 I>1 J>1 F>3"),
         {"", "IF", ""},
         {},
         false,
         {},
         4},
        {"a literal that no later rule accepts stays", keyword_master("1", "2"), {"", "IF", ""}, {}, false, {}, 4},
        {"of two literals of one text only the first leaves, after the second, which stays and wins",
         keyword_master("1,2,3", "3"),
         {"", "IF", "IF", ""},
         {},
         false,
         {"IF 1>2"},
         4},
    };
}

TEST(LiteralLookupTest, WhichLiteralsLeaveTheCode) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<ByteState> states = byte_automaton(*dfa_of(c.master), c.no_case);
        const LiteralSplit split = take_out_literals(states, c.texts, c.quiet, c.no_case);
        std::vector<std::string> taken;
        for (const TakenLiteral& literal : split.literals)
            taken.push_back(literal.text + " " + std::to_string(literal.rule) + ">" + std::to_string(literal.after));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(split.states.size(), c.states);
        // The start state must still be at index 0, and no master here puts a mark on it.
        EXPECT_EQ(split.states[0].rule, 0);
    }
}

}  // namespace
}  // namespace morv::test
