/*
 * Checks class substitution on small automata written as text. Each case parses a master, replaces
 * the transitions on one class name by transitions on its members and compares the result with an
 * expected text. The same object then goes through the reorganisation and is compared again, since
 * substitution can leave a state with several transitions on one label, which the reorganisation
 * makes one. In the texts bars separate states, parentheses hold the rules a state accepts, and
 * the order of transitions counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "dfa/Reorganise.h"
#include "dfa/Substitute.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

struct SubstituteCase {
    const char* name;
    const char* master;
    const char* class_name;
    // In order and with repeats: {a, a} must give a>1 twice after the substitution.
    std::vector<const char*> members;
    const char* substituted;
    // States are numbered afresh in the order transitions first reach them: in OneMember x stands
    // first after the substitution, so old state 2 becomes 1 and old state 1 becomes 2.
    const char* reorganised;
};

class SubstituteTest : public InTempDir, public ::testing::WithParamInterface<SubstituteCase> {};

TEST_P(SubstituteTest, ReplacesClassTransitions) {
    const SubstituteCase& c = GetParam();
    std::unique_ptr<Dfa> master = dfa_of(c.master);
    std::vector<LabelEntry> members;
    // The 0 only fills the field: the target comes from the class transition being replaced, so
    // letter>1 with member a gives a>1.
    for (const char* member : c.members) members.push_back(LabelEntry{member, 0});
    substitute(c.class_name, members, *master);
    EXPECT_EQ(shape(*master), c.substituted);
    // Changes the substituted automaton in place, so the comparison above has to come first. In
    // MemberTheStateHas x leads to 1 and 2, which become one state for the set {1, 2}, while y
    // leads to {2} alone and gets a state of its own.
    reorganise(run_, *master);
    EXPECT_EQ(shape(*master), c.reorganised);
}

INSTANTIATE_TEST_SUITE_P(Classes, SubstituteTest,
                         ::testing::Values(
                             // One member: moved behind the state's other transitions.
                             SubstituteCase{"OneMember",
                                            "0 letter>1 x>2 | 1(1) | 2(2)",
                                            "letter",
                                            {"a"},
                                            "0 x>2 a>1 | 1(1) | 2(2)",
                                            "0 x>1 a>2 | 1(2) | 2(1)"},
                             // A repeated member: two equal transitions, one after the reorganisation.
                             SubstituteCase{"RepeatedMember",
                                            "0 letter>1 x>2 | 1(1) | 2(2)",
                                            "letter",
                                            {"a", "a"},
                                            "0 x>2 a>1 a>1 | 1(1) | 2(2)",
                                            "0 x>1 a>2 | 1(2) | 2(1)"},
                             // A member that the state already has: joined into a state with both marks.
                             SubstituteCase{"MemberTheStateHas",
                                            "0 x>1 letter>2 | 1(1) | 2(2)",
                                            "letter",
                                            {"x", "y"},
                                            "0 x>1 x>2 y>2 | 1(1) | 2(2)",
                                            "0 x>1 y>2 | 1(1,2) | 2(2)"},
                             // A one-character class name: appended members are not replaced again.
                             SubstituteCase{"OneCharacterClassName",
                                            "0 a>1 b>0 | 1(1) a>1",
                                            "a",
                                            {"a", "c"},
                                            "0 b>0 a>1 c>1 | 1(1) a>1 c>1",
                                            "0 b>0 a>1 c>1 | 1(1) a>1 c>1"},
                             // Every state, in number order; a state without the class stays as it is.
                             SubstituteCase{"EveryState",
                                            "0 digit>1 | 1(1) x>2 digit>1 | 2(2)",
                                            "digit",
                                            {"0", "1"},
                                            "0 0>1 1>1 | 1(1) x>2 0>1 1>1 | 2(2)",
                                            "0 0>1 1>1 | 1(1) x>2 0>1 1>1 | 2(2)"},
                             // A class name that labels no transition changes nothing.
                             SubstituteCase{
                                 "UnusedClass", "0 x>1 | 1(1)", "letter", {"a"}, "0 x>1 | 1(1)", "0 x>1 | 1(1)"}),
                         named_by(&SubstituteCase::name));

}  // namespace
}  // namespace morv::test
