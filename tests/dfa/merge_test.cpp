#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "dfa/GrowingMaster.h"
#include "dfa/RandomPattern.h"
#include "dfa/Reorganise.h"
#include "dfa/Substitute.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

class MergeTest : public InTempDir {
protected:
    // The master after merging the rules 1, 2, ... given as token texts.
    std::unique_ptr<Dfa> merged(const std::vector<std::string>& rules) {
        auto master = std::make_unique<Dfa>();
        for (std::size_t i = 0; i < rules.size(); ++i)
            merge_numbered(run_, *master, *rule_dfa(rules[i], static_cast<int>(i) + 1));
        return master;
    }
};

struct MergeCase {
    std::vector<std::string> rules;
    const char* automaton;
};

class RuleMergeTest : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(RuleMergeTest, GathersRules) { EXPECT_EQ(shape(*merged(GetParam().rules)), GetParam().automaton); }

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleMergeTest,
    ::testing::Values(
        // First merge into the empty master: the rule itself; a state keeps
        // each rule number once, though the start set names state 0 twice.
        MergeCase{{"LeftP x RightP"}, "0 x>1 | 1(1)"},
        MergeCase{{"LeftP LeftP 0 OrP 1 RightP StarP RightP"}, "0(1) 0>0 1>0"},
        // One pattern twice: the earlier rule's mark first.
        MergeCase{{"LeftP x RightP", "LeftP x RightP"}, "0 x>1 | 1(1,2)"},
        MergeCase{{"LeftP x RightP", "LeftP x y RightP"}, "0 x>1 | 1(1) y>2 | 2(2)"},
        MergeCase{{"LeftP x y RightP", "LeftP x RightP"}, "0 x>1 | 1(2) y>2 | 2(1)"},
        // The start state takes the master's marks first, then the rule's.
        MergeCase{{"LeftP a StarP RightP", "LeftP b StarP RightP"}, "0(1,2) a>1 b>2 | 1(1) a>1 | 2(2) b>2"},
        // States only the master reaches are renumbered breadth-first around new ones.
        MergeCase{{"LeftP a b c RightP", "LeftP d RightP", "LeftP a e RightP"},
                  "0 a>1 d>2 | 1 b>3 e>4 | 2(2) | 3 c>5 | 4(3) | 5(1)"},
        // Texts that stand for one byte stay apart while rules are merged.
        MergeCase{{"LeftP HtaB RightP", "LeftP <9> x RightP"}, "0 HtaB>1 <9>>2 | 1(1) | 2 x>3 | 3(2)"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) {
        std::string name;
        for (const std::string& rule : info.param.rules) name += (name.empty() ? "" : "_and_") + pattern_name(rule);
        return name;
    });

TEST_F(MergeTest, ReorganisationOfDeterministicMasterChangesNothing) {
    std::unique_ptr<Dfa> master =
        merged({"LeftP x RightP", "LeftP x y RightP", "LeftP LeftP a OrP b RightP StarP a b b RightP"});
    std::string before = shape(*master);
    reorganise(run_, *master);
    EXPECT_EQ(shape(*master), before);
}

TEST_F(MergeTest, ReorganisationOfEmptyMasterGivesOneState) {
    Dfa master;
    reorganise(run_, master);
    EXPECT_EQ(shape(master), "0");
    EXPECT_EQ(master.Total_dfa, 1);
}

TEST_F(MergeTest, ReorganisationJoinsLabelsForOneByte) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"0 HtaB>1 <9>>2 | 1(1) | 2 x>3 | 3(2)", "0 HtaB>1 | 1(1) x>2 | 2(2)"},
        {"0 SpacE>1 | 1(1) VtaB>1 <11>>2 | 2(2)", "0 SpacE>1 | 1(1) VtaB>2 | 2(1,2) VtaB>2"},
        // Class names compare as whole texts, though "ab" and "a" share a code.
        {"0 ab>1 a>2 | 1(1) | 2(2)", "0 ab>1 a>2 | 1(1) | 2(2)"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Dfa> master = dfa_of(c.before);
        reorganise(run_, *master);
        EXPECT_EQ(shape(*master), c.after) << c.before;
    }
}

TEST_F(MergeTest, VerbosePrintsOneDotPerState) {
    run_.options.verbose = true;
    std::unique_ptr<Dfa> master = merged({"LeftP x RightP", "LeftP x y RightP"});
    reorganise(run_, *master);
    EXPECT_EQ(said(), "..\n...\n...\n");
}

// Patterns over a, b, c as tokens, with alternation, closure and groups.
const PatternGrammar kPatterns{
    {"a", "b", "c"},
    {Shape::operand, Shape::operand, Shape::juxtaposed, Shape::alternation, Shape::closure, Shape::optional},
    2};

// Merging without renumbering, then reorganising, must give exactly the
// master that numbered merges and the same reorganisation give; so must the
// progress count, and a class substitution in between changes nothing.
TEST_F(MergeTest, DeferredNumberingGivesTheSameReorganisedMaster) {
    std::mt19937 random(9);
    const char* classes[] = {"cls", "a"};
    for (int round = 0; round < 300; ++round) {
        Dfa numbered;
        GrowingMaster growing;
        int rules = 1 + static_cast<int>(random() % 6);
        for (int k = 1; k <= rules; ++k) {
            std::string tokens =
                "LeftP " + random_pattern(random, 4, kPatterns) + (random() % 3 ? "" : " cls") + " RightP";
            std::unique_ptr<Dfa> rule = rule_dfa(tokens, k);
            merge_numbered(run_, numbered, *rule);
            growing.merge(*rule);
            ASSERT_EQ(growing.progress_count(), numbered.Total_dfa) << "round " << round << ": " << tokens;
        }
        Dfa deferred = growing.take();
        std::vector<LabelEntry> members{{"b", 0}, {"c", 0}, {"SpacE", 0}};
        const char* class_name = classes[round % 2];
        substitute(class_name, members, numbered);
        substitute(class_name, members, deferred);
        reorganise(run_, numbered);
        reorganise(run_, deferred);
        ASSERT_EQ(shape(deferred), shape(numbered)) << "round " << round;
    }
}

}  // namespace
}  // namespace morv::test
