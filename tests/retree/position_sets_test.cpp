// Position sets: nullable, first_pos and last_pos of the root, and every
// leaf's follow_pos, repetitions included, in the order they are made.
#include <gtest/gtest.h>

#include "retree/TreeFixture.h"
#include "support/CaseNames.h"

namespace morv {
namespace {

using test::positions;
using test::TreeFixture;

// One token list with the sets expected of its tree, each written in the form that positions() and
// follow_table() print, so that a mismatch shows as readable text.
struct SetsCase {
    const char* tokens;
    const char* root_first;
    const char* root_last;
    int pattern_nullable;  // of the root's left child, the pattern itself
    const char* follows;   // follow_pos of positions 1, 2, ...
};

// Lists are compared with order and repeats. In the row with a nested star, follow_pos of 1 is
// [1,2,1,2,3]: 1 from the inner star on a, 2 from joining it to b, then 1 and 2 from the outer
// star, and 3 from the end marker. The end marker is the last leaf, so each table closes with
// "[]". EpsiloN takes a number but enters no list, which is why "a OrP EpsiloN" skips from 1 to 3.
const SetsCase kSetsCases[] = {
    {"LeftP a RightP", "[1]", "[2]", 0, "[2],[]"},
    {"LeftP a StarP RightP", "[1,2]", "[2]", 1, "[1,2],[]"},
    {"LeftP LeftP a OrP b RightP StarP a b b RightP", "[1,2,3]", "[6]", 0, "[1,2,3],[1,2,3],[4],[5],[6],[]"},
    {"LeftP a OrP b StarP RightP", "[1,2,3]", "[3]", 1, "[3],[2,3],[]"},
    {"LeftP a StarP StarP RightP", "[1,2]", "[2]", 1, "[1,1,2],[]"},
    {"LeftP LeftP a StarP b StarP RightP StarP RightP", "[1,2,3]", "[3]", 1, "[1,2,1,2,3],[2,1,2,3],[]"},
    {"LeftP a OrP EpsiloN RightP", "[1,3]", "[3]", 1, "[3],[],[]"},
    {"LeftP EpsiloN RightP", "[2]", "[2]", 1, "[],[]"},
    {"LeftP LeftP 0 OrP 1 RightP StarP RightP", "[1,2,3]", "[3]", 1, "[1,2,3],[1,2,3],[]"},
    {"LeftP a b OrP c RightP", "[1,3]", "[4]", 0, "[2],[4],[4],[]"},
    {"LeftP a StarP b StarP RightP", "[1,2,3]", "[3]", 1, "[1,2,3],[2,3],[]"},
};

class PositionSets : public TreeFixture, public ::testing::WithParamInterface<SetsCase> {};

TEST_P(PositionSets, RootSetsAndFollowTable) {
    const SetsCase& c = GetParam();
    auto tree = build(c.tokens);
    const TreeNode* root = tree->root();
    // An assertion, since the lines below read through root and would crash on null.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(positions(root->first_pos), c.root_first);
    EXPECT_EQ(positions(root->last_pos), c.root_last);
    EXPECT_EQ(root->nullable, 0);  // the end marker is never empty
    EXPECT_EQ(root->left->nullable, c.pattern_nullable);
    EXPECT_EQ(test::follow_table(*tree), c.follows);
}

// The names must be unique within the suite, so two rows may not differ in punctuation or blanks
// alone.
INSTANTIATE_TEST_SUITE_P(Tokens, PositionSets, ::testing::ValuesIn(kSetsCases),
                         test::named_by_pattern(&SetsCase::tokens));

TEST_F(TreeFixture, EpsilonLeafIsNullableAndInNoSet) {
    auto tree = build("LeftP a OrP EpsiloN RightP");
    const TreeNode* alternation = tree->root()->left.get();
    const TreeNode* epsilon = alternation->right.get();
    EXPECT_EQ(epsilon->position, 2);
    EXPECT_EQ(epsilon->nullable, 1);
    EXPECT_EQ(positions(epsilon->first_pos), "[]");
    EXPECT_EQ(positions(epsilon->last_pos), "[]");
    EXPECT_EQ(positions(alternation->first_pos), "[1]");
    EXPECT_EQ(positions(alternation->last_pos), "[1]");
    EXPECT_EQ(alternation->nullable, 1);
    // The number 2 is used up by the epsilon leaf, yet no other leaf may lead to it.
    for (const TreeNode* leaf : test::leaves_of(*tree)) EXPECT_FALSE(test::holds(leaf->follow_pos, 2));
}

// The nullable star lets b start the concatenation too, hence first_pos [1,2], while b, not being
// nullable, keeps a out of last_pos.
TEST_F(TreeFixture, InnerNodesKeepTheirOwnSets) {
    auto tree = build("LeftP a StarP b RightP");
    const TreeNode* concatenation = tree->root()->left.get();
    const TreeNode* star = concatenation->left.get();
    EXPECT_EQ(positions(star->first_pos), "[1]");
    EXPECT_EQ(positions(star->last_pos), "[1]");
    EXPECT_EQ(star->nullable, 1);
    EXPECT_EQ(positions(concatenation->first_pos), "[1,2]");
    EXPECT_EQ(positions(concatenation->last_pos), "[2]");
    EXPECT_EQ(concatenation->nullable, 0);
    // Follow positions are gathered at the leaves, so an inner node's own list stays empty.
    EXPECT_EQ(positions(concatenation->follow_pos), "[]");
}

// The lists hold pointers to the tree's own nodes and not copies, so the check compares addresses.
// It also means a list is usable no longer than its tree.
TEST_F(TreeFixture, FollowListsReferToLeavesOfTheTree) {
    auto tree = build("LeftP x OrP y RightP");
    const TreeNode* x = tree->root()->left->left.get();
    // Must hold before begin() is dereferenced below.
    ASSERT_EQ(test::size_of(x->follow_pos), 1);
    const TreeNode* end = *x->follow_pos.begin();
    EXPECT_EQ(end, tree->root()->right.get());
    EXPECT_TRUE(end->op.equals("R_REM"));
}

}  // namespace
}  // namespace morv
