#include <gtest/gtest.h>

#include "dfa/DfaText.h"

namespace morv::test {
namespace {

TEST(LabelListTest, ListOperations) {
    LabelList list;
    append_entry(list, "a", 1);
    append_unique_value(list, 1);
    append_unique_value(list, 2);
    EXPECT_EQ(dump_entries(list), "<a 1> < 2> <End Of List>\n");

    LabelList copy;
    append_all(copy, list);
    EXPECT_EQ(dump_entries(copy), dump_entries(list));
    EXPECT_TRUE(holds_entry(list, &list[1]));
    EXPECT_FALSE(holds_entry(list, &copy[1]));
    EXPECT_FALSE(remove_entry(list, &copy[1]));
    EXPECT_TRUE(remove_entry(list, &list[0]));
    EXPECT_EQ(dump_entries(list), "< 2> <End Of List>\n");
    EXPECT_EQ(pop_front(copy).label, "a");
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(dump_entries(LabelList{}), "<End Of List>\n");
}

TEST(DfaTest, Dumps) {
    std::unique_ptr<Dfa> dfa = dfa_of("0 x>1 | 1(3)");
    const char* states =
        "<State: 0>\n   <final_state: <End Of List>\n   <Table: <x 1> <End Of List>\n"
        "<State: 1>\n   <final_state: < 3> <End Of List>\n   <Table: <End Of List>\n";
    EXPECT_EQ(dfa->dump(), std::string("Total_dfa: 2\n") + states);
    EXPECT_EQ(dfa->dump_states(), std::string("<DFA Table>\n") + states);
}

TEST(DfaTest, FindAppendAndClear) {
    Dfa dfa;
    EXPECT_EQ(dfa.find_state(0), nullptr);
    dfa.append_state(0);
    dfa.append_state(1);
    dfa.Total_dfa = 2;
    ASSERT_NE(dfa.find_state(1), nullptr);
    EXPECT_EQ(dfa.find_state(1)->number, 1);
    EXPECT_EQ(dfa.find_state(2), nullptr);
    EXPECT_EQ(dfa.find_state(-1), nullptr);
    dfa.clear_states();
    EXPECT_TRUE(dfa.states.empty());
    EXPECT_EQ(dfa.Total_dfa, 0);
}

}  // namespace
}  // namespace morv::test
