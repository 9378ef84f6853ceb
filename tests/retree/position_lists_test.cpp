// The position list's own operations: appending lists and the dump.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

TEST_F(Leaves, AppendAllKeepsOrderAndDuplicates) {
    PosList target = list({2});
    target.append_all(list({3, 2, 3}));
    EXPECT_EQ(positions(target), "[2,3,2,3]");
    target.append_all(target);  // a list copied onto itself doubles once
    EXPECT_EQ(positions(target), "[2,3,2,3,2,3,2,3]");
}

TEST_F(Leaves, Dumps) {
    EXPECT_EQ(PosList().dump(), "<pos:  >");
    EXPECT_EQ(list({1, 2}).dump(), "<pos:  1 2 >");
}

}  // namespace
}  // namespace morv
