#include <gtest/gtest.h>

#include "dfa/DfaText.h"

namespace morv::test {
namespace {

TEST(LabelListTest, AppendAndDump) {
    LabelList list;
    append_entry(list, "a", 1);
    append_entry(list, "", 2);
    EXPECT_EQ(dump_entries(list), "<a 1> < 2> <End Of List>\n");
    LabelList copy{{"b", 0}};
    append_all(copy, list);
    EXPECT_EQ(dump_entries(copy), "<b 0> <a 1> < 2> <End Of List>\n");
    EXPECT_EQ(dump_entries(LabelList{}), "<End Of List>\n");
}

TEST(DfaTest, Dumps) {
    std::unique_ptr<Dfa> dfa = dfa_of("0 x>1 | 1(3)");
    // Both dumps end in this text and differ in their first line alone.
    const char* states =
        "<State: 0>\n   <final_state: <End Of List>\n   <Table: <x 1> <End Of List>\n"
        "<State: 1>\n   <final_state: < 3> <End Of List>\n   <Table: <End Of List>\n";
    EXPECT_EQ(dfa->dump(), std::string("Total_dfa: 2\n") + states);
    EXPECT_EQ(dfa->dump_states(), std::string("<DFA Table>\n") + states);
}

// Every pair counts, a second one on a byte too: the pair table lists it.
TEST(DfaTest, PairCount) {
    EXPECT_EQ(Dfa{}.pair_count(), 0);
    EXPECT_EQ(dfa_of("0 | 1(2)")->pair_count(), 0);
    EXPECT_EQ(dfa_of("0 x>1 x>0 y>1 | 1 z>1")->pair_count(), 4);
}

}  // namespace
}  // namespace morv::test
