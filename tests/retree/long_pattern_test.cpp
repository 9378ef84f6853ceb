// Patterns far longer than any recursion could walk: building, printing and
// destroying their trees must use no stack in proportion to their depth, and
// positions must count past 32767 without wrapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "retree/TreeFixture.h"

namespace morv {
namespace {

using test::positions;
using test::TreeFixture;

constexpr int kLeaves = 200000;

std::unique_ptr<StringList> repeated(const char* head, const char* item, int count, const char* tail) {
    auto tokens = std::make_unique<StringList>();
    tokens->append(head);
    for (int i = 0; i < count; ++i) tokens->append(item);
    tokens->append(tail);
    return tokens;
}

TEST_F(TreeFixture, LongConcatenationGroupsLeftAndNumbersEveryLeaf) {
    auto tree = std::make_unique<ReTree>(run, *repeated("LeftP", "a", kLeaves, "RightP"));
    EXPECT_EQ(tree->final_position(), kLeaves + 1);
    EXPECT_EQ(messages.text(), "");

    const TreeNode* root = tree->root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(positions(root->first_pos), "[1]");
    const TreeNode* last = root->left->right.get();
    EXPECT_EQ(last->position, kLeaves);
    EXPECT_EQ(positions(last->follow_pos), "[" + std::to_string(kLeaves + 1) + "]");

    const std::string shape = tree->shape();
    // Every leaf "a", every inner "ConP(,)", and the root around them.
    EXPECT_EQ(shape.size(), kLeaves + 7u * (kLeaves - 1) + std::string("ConP(,R_REM)").size());
    EXPECT_EQ(shape.substr(0, 15), "ConP(ConP(ConP(");
    tree.reset();  // destroys a chain 200,000 nodes deep
}

TEST_F(TreeFixture, DeepNestingOfParenthesesGroupsRight) {
    auto tokens = std::make_unique<StringList>();
    for (int i = 0; i < kLeaves; ++i) {
        tokens->append("LeftP");
        tokens->append("b");
    }
    for (int i = 0; i < kLeaves; ++i) tokens->append("RightP");
    auto tree = std::make_unique<ReTree>(run, *tokens);
    EXPECT_EQ(tree->final_position(), kLeaves + 1);
    EXPECT_EQ(messages.text(), "");
    EXPECT_EQ(tree->shape().substr(0, 21), "ConP(ConP(b,ConP(b,Co");
    tree.reset();
}

TEST_F(TreeFixture, LongChainOfClosuresRepeatsTheFollowPosition) {
    auto tree = std::make_unique<ReTree>(run, *repeated("a", "StarP", kLeaves, "b"));
    EXPECT_EQ(tree->final_position(), 3);
    const TreeNode* a = tree->root()->left->left.get();
    for (int i = 0; i < kLeaves; ++i) a = a->left.get();
    ASSERT_EQ(a->position, 1);
    ASSERT_FALSE(a->left);
    EXPECT_EQ(test::size_of(a->follow_pos), kLeaves + 1);  // [1, 1, ..., 1, 2]
    tree.reset();
}

// The dump's indentation grows with depth, so it is checked on a shallower
// chain: one line per node, the deepest indented 3 blanks per level.
TEST_F(TreeFixture, DumpOfDeepTree) {
    const int leaves = 3000;
    ReTree tree(run, *repeated("LeftP", "a", leaves, "RightP"));
    const std::string dump = tree.dump();
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\xC3'), 2 * (leaves + 1) - 1);
    EXPECT_NE(dump.find("\n" + std::string(3 * leaves, ' ') + "\xC3(op: a)(position: 1)"), std::string::npos);
    const std::string end = "\n final_position: 3001 \n";
    EXPECT_EQ(dump.substr(dump.size() - end.size()), end);
}

}  // namespace
}  // namespace morv
