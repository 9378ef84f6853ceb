#include <gtest/gtest.h>

#include <string>

#include "dfa/DfaText.h"
#include "dfa/RuleDfa.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

struct RuleCase {
    const char* tokens;
    int rule;
    const char* automaton;
};

class RuleDfaTest : public InTempDir, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleDfaTest, BuildsAutomaton) {
    const RuleCase& c = GetParam();
    std::unique_ptr<Dfa> dfa = rule_dfa(c.tokens, c.rule);
    EXPECT_EQ(shape(*dfa), c.automaton);
    EXPECT_EQ(dfa->Total_dfa, static_cast<int>(dfa->states.size()));
}

INSTANTIATE_TEST_SUITE_P(Patterns, RuleDfaTest,
                         ::testing::Values(
                             // One character: the start state and the end-marker state.
                             RuleCase{"LeftP x RightP", 3, "0 x>1 | 1(3)"},
                             // The empty string is matched: state 0 accepts.
                             RuleCase{"LeftP LeftP 0 OrP 1 RightP StarP RightP", 1, "0(1) 0>0 1>0"},
                             RuleCase{"LeftP a OrP EpsiloN RightP", 2, "0(2) a>1 | 1(2)"},
                             // Two positions with one label make one transition to the union.
                             RuleCase{"LeftP a b OrP a c RightP", 1, "0 a>1 | 1 b>2 c>2 | 2(1)"},
                             RuleCase{"LeftP LeftP a OrP b RightP StarP a b b RightP", 1,
                                      "0 a>1 b>0 | 1 a>1 b>2 | 2 a>1 b>3 | 3(1) a>1 b>0"},
                             // follow_pos [1, 1, 2] is the same set as the start set [1, 2].
                             RuleCase{"LeftP a StarP StarP RightP", 1, "0(1) a>0"},
                             // Breadth-first: both targets of state 0 come before their successors.
                             RuleCase{"LeftP a b OrP c d RightP", 1, "0 a>1 c>2 | 1 b>3 | 2 d>3 | 3(1)"},
                             // Transition order follows the first position of each label.
                             RuleCase{"LeftP b OrP a OrP b RightP", 1, "0 b>1 a>1 | 1(1)"},
                             RuleCase{"LeftP letter LeftP letter OrP digit RightP StarP RightP", 4,
                                      "0 letter>1 | 1(4) letter>1 digit>1"},
                             // A tree without a root: one state, not accepting.
                             RuleCase{"LeftP RightP", 1, "0"}),
                         named_by_pattern(&RuleCase::tokens));

TEST_F(RuleDfaTest, LongLiteralNeedsNoDeepRecursionAndNumbersPast32767) {
    StringList tokens;
    tokens.append("LeftP");
    for (int i = 0; i < 40000; ++i) tokens.append(i % 2 ? "a" : "b");
    tokens.append("RightP");
    std::unique_ptr<Dfa> dfa = rule_dfa(tokens, 40000);
    ASSERT_EQ(dfa->Total_dfa, 40001);
    EXPECT_EQ(dfa->states[39999].Table[0].value, 40000);
    EXPECT_EQ(dfa->states[40000].final_state.numbers(), std::vector<int>{40000});
}

}  // namespace
}  // namespace morv::test
