// The position-list operations and the dslist that pairs states with sets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "retree/DsList.h"
#include "retree/PosList.h"
#include "retree/TreeFixture.h"
#include "retree/TreeNode.h"

namespace morv {
namespace {

using test::positions;

// Leaves numbered 1 to 5, and lists written as their numbers.
struct Leaves : ::testing::Test {
    std::vector<std::unique_ptr<TreeNode>> leaves;

    Leaves() {
        for (int p = 1; p <= 5; ++p) {
            leaves.push_back(std::make_unique<TreeNode>(String("a")));
            leaves.back()->position = p;
        }
    }

    PosList list(std::initializer_list<int> numbers) const {
        PosList made;
        for (int p : numbers) made.append(leaves[p - 1].get());
        return made;
    }
};

TEST_F(Leaves, EmptyListHasNothing) {
    PosList empty;
    EXPECT_TRUE(empty.is_empty());
    EXPECT_FALSE(empty.has_position(1));
    EXPECT_EQ(empty.pop_front(), nullptr);
    EXPECT_EQ(empty.dump(), "<pos:  >");
}

TEST_F(Leaves, AppendAllKeepsOrderAndDuplicates) {
    PosList target = list({2});
    target.append_all(list({3, 2, 3}));
    EXPECT_EQ(positions(target), "[2,3,2,3]");
    target.append_all(target);  // a list copied onto itself doubles once
    EXPECT_EQ(positions(target), "[2,3,2,3,2,3,2,3]");
    EXPECT_EQ(list({1, 2}).dump(), "<pos:  1 2 >");
}

struct UniteCase {
    std::initializer_list<int> target, source;
    const char* result;
};

TEST_F(Leaves, UniteAddsOnlyNewPositions) {
    const UniteCase cases[] = {
        {{2}, {2, 3}, "[2,3]"},  // the element after a present one is still added
        {{}, {3, 1, 3}, "[3,1]"},
        {{1, 2}, {}, "[1,2]"},
        {{4}, {1, 4, 2, 1}, "[4,1,2]"},
    };
    for (const UniteCase& c : cases) {
        PosList target = list(c.target);
        target.unite(list(c.source));
        EXPECT_EQ(positions(target), c.result);
    }
    PosList self = list({1, 2});
    self.unite(self);
    EXPECT_EQ(positions(self), "[1,2]");
}

TEST_F(Leaves, PopFrontInOrderThenEmpty) {
    PosList queue = list({3, 1});
    EXPECT_EQ(queue.pop_front()->position, 3);
    queue.append(leaves[4].get());
    EXPECT_EQ(queue.pop_front()->position, 1);
    EXPECT_TRUE(queue.has_position(5));
    EXPECT_FALSE(queue.has_position(3));
    EXPECT_EQ(queue.pop_front()->position, 5);
    EXPECT_TRUE(queue.is_empty());
    EXPECT_EQ(queue.pop_front(), nullptr);
}

struct DsListFixture : Leaves {
    DsList table;
    DsListFixture() {
        table.add_entry(0, list({1, 3}));
        table.add_entry(1, list({1}));
        table.add_entry(2, list({}));
        table.add_entry(3, list({3, 1, 1}));  // equal to state 0 as a set
    }
};

TEST_F(DsListFixture, FindStateComparesAsSets) {
    struct {
        std::initializer_list<int> set;
        int state;
    } const cases[] = {
        {{3, 1, 3}, 0}, {{1, 3}, 0}, {{1}, 1}, {{1, 1}, 1}, {{}, 2}, {{3}, -1}, {{1, 2, 3}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(table.find_state(list(c.set)), c.state) << positions(list(c.set));
    EXPECT_EQ(DsList().find_state(list({})), -1);
}

TEST_F(DsListFixture, EntriesHoldCopiesAndPopInOrder) {
    PosList source = list({4});
    table.add_entry(7, source);
    source.append(leaves[0].get());
    EXPECT_EQ(table.find_state(list({4})), 7);

    std::unique_ptr<DsEntry> first = table.pop_front();
    EXPECT_EQ(first->state, 0);
    EXPECT_EQ(positions(first->pos), "[1,3]");
    EXPECT_EQ(table.find_state(list({1, 3})), 3);  // now the first with that set
    EXPECT_EQ(table.size(), 4);
    table.clear_entries();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.pop_front(), nullptr);
    EXPECT_EQ(table.find_state(list({1})), -1);
}

TEST_F(DsListFixture, CursorWalkSurvivesPoppingWhatItReturned) {
    std::string states;
    table.reset();
    while (const DsEntry* entry = table.next()) {
        states += std::to_string(entry->state);
        if (entry->state == 0) table.pop_front();
    }
    EXPECT_EQ(states, "0123");
    EXPECT_EQ(table.size(), 3);

    table.reset();
    table.pop_front();  // the entry under the cursor: the walk is over
    EXPECT_EQ(table.next(), nullptr);
}

TEST_F(DsListFixture, Dumps) {
    DsList small;
    small.add_entry(0, list({1, 3}));
    small.add_entry(4, list({}));
    EXPECT_EQ(small.dump(),
              "\ndslist:  \n"
              "      <state: 0; pos:1 3 >\n"
              "      <state: 4; pos:>\n"
              "End of dslist\n");
    EXPECT_EQ(DsList().dump(), "\ndslist:  \nEnd of dslist\n");
}

}  // namespace
}  // namespace morv
