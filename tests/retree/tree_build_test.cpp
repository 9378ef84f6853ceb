// Tree construction: the shape, leaf numbers, end-marker position and
// messages that a token list gives, well-formed or not.
#include <gtest/gtest.h>

#include "retree/TreeFixture.h"
#include "retree/TreeParser.h"
#include "retree/WorkingSequence.h"
#include "support/CaseNames.h"

namespace morv {
namespace {

using test::TreeFixture;

// A token list and all that building its tree is expected to yield. An empty shape stands for a
// tree without a root, and messages must match to the byte, newlines included.
struct BuildCase {
    const char* tokens;
    const char* shape;
    const char* leaves;
    // Equals the end marker's number when that leaf was made, even if no root came of it; 0 in the
    // rows where the parse stops before reaching it.
    int final_position;
    const char* messages;
};

// The star's message ends without a newline, so the one for the concatenation with the end marker
// follows on the same line.
const char* const kNoRootAfterStar =
    "[RETREE] Error: empty stack in init '*' left_child"
    "[RETREE] Error: empty stack in init '.' left_child\n";

// StarP binds tightest, then concatenation, written as ConP or implied by neighbours, then OrP;
// equal operators group left, so "a OrP b OrP c" becomes OrP(OrP(a,b),c). In "LeftP a OrP RightP"
// the OrP takes a as its right child, finds no left one and drops both. The stack is then empty
// for the end marker's concatenation, which fails as well, but a had already used number 1, so
// final_position is still 2.
const BuildCase kBuildCases[] = {
    {"LeftP a RightP", "ConP(a,R_REM)", "a=1 R_REM=2", 2, ""},
    {"LeftP a b RightP", "ConP(ConP(a,b),R_REM)", "a=1 b=2 R_REM=3", 3, ""},
    {"LeftP a ConP b RightP", "ConP(ConP(a,b),R_REM)", "a=1 b=2 R_REM=3", 3, ""},
    {"LeftP a StarP b RightP", "ConP(ConP(StarP(a),b),R_REM)", "a=1 b=2 R_REM=3", 3, ""},
    {"LeftP x OrP LeftP a OrP b RightP RightP", "ConP(OrP(x,OrP(a,b)),R_REM)", "x=1 a=2 b=3 R_REM=4", 4, ""},
    {"LeftP a OrP b OrP c RightP", "ConP(OrP(OrP(a,b),c),R_REM)", "a=1 b=2 c=3 R_REM=4", 4, ""},
    {"LeftP a OrP b c RightP", "ConP(OrP(a,ConP(b,c)),R_REM)", "a=1 b=2 c=3 R_REM=4", 4, ""},
    {"LeftP a StarP StarP RightP", "ConP(StarP(StarP(a)),R_REM)", "a=1 R_REM=2", 2, ""},
    {"LeftP a OrP EpsiloN RightP", "ConP(OrP(a,EpsiloN),R_REM)", "a=1 EpsiloN=2 R_REM=3", 3, ""},
    {"LeftP a OrP b StarP RightP", "ConP(OrP(a,StarP(b)),R_REM)", "a=1 b=2 R_REM=3", 3, ""},
    {"LeftP LeftP 0 OrP 1 RightP StarP RightP", "ConP(StarP(OrP(0,1)),R_REM)", "0=1 1=2 R_REM=3", 3, ""},
    {"LeftP LeftP a RightP StarP LeftP b RightP RightP", "ConP(ConP(StarP(a),b),R_REM)", "a=1 b=2 R_REM=3", 3, ""},
    {"LeftP SpacE letter RightP", "ConP(ConP(SpacE,letter),R_REM)", "SpacE=1 letter=2 R_REM=3", 3, ""},
    // Empty stacks: the node is not made, a child already popped is dropped.
    {"LeftP RightP", "", "", 1, "[RETREE] Error: empty stack in init '.' left_child\n"},
    {"LeftP StarP RightP", "", "", 1, kNoRootAfterStar},
    {"LeftP OrP RightP", "", "", 1,
     "[RETREE] Error: empty stack in init '|' right_child\n"
     "[RETREE] Error: empty stack in init '.' left_child\n"},
    {"LeftP a OrP RightP", "", "", 2,
     "[RETREE] Error: empty stack in init '|' left_child\n"
     "[RETREE] Error: empty stack in init '.' left_child\n"},
    {"LeftP ConP RightP", "", "", 1,
     "[RETREE] Error: empty stack in init '.' right_child\n"
     "[RETREE] Error: empty stack in init '.' left_child\n"},
    // Errors in operators end the parse; the root is what the node stack holds.
    {"LeftP a", "ConP(a,R_REM)", "a=1 R_REM=2", 2, "[RETREE] Error in operators: LeftP I_REM \n"},
    {"LeftP a RightP RightP", "a", "a=1", 0, "[RETREE] Error in operators: I_REM RightP \n"},
    {"LeftP a I_REM RightP", "a", "a=1", 0, "[RETREE] Error in operators: LeftP I_REM \n"},
};

class TreeBuild : public TreeFixture, public ::testing::WithParamInterface<BuildCase> {};

// Malformed rows run through the same checks as good ones: a failed build still returns a tree
// object that can be asked for its shape, leaves and position.
TEST_P(TreeBuild, ShapeLeavesAndMessages) {
    const BuildCase& c = GetParam();
    auto tree = build(c.tokens);
    EXPECT_EQ(tree->shape(), c.shape);
    EXPECT_EQ(test::leaf_numbers(*tree), c.leaves);
    EXPECT_EQ(tree->final_position(), c.final_position);
    EXPECT_EQ(messages.text(), c.messages);
    // Ties the null root to the empty shape in both directions, so neither can occur without the
    // other.
    EXPECT_EQ(tree->root() == nullptr, std::string(c.shape).empty());
}

INSTANTIATE_TEST_SUITE_P(Tokens, TreeBuild, ::testing::ValuesIn(kBuildCases),
                         test::named_by_pattern(&BuildCase::tokens));

// Both trees are built from one list object. If the first build consumed or altered the tokens,
// the second would differ, and so would the texts read back at the end.
TEST_F(TreeFixture, CallerTokensAreNotChangedAndRebuildsAreEqual) {
    auto tokens = test::tokens_of("LeftP a StarP b OrP c RightP");
    ReTree first(run, *tokens);
    ReTree second(run, *tokens);
    EXPECT_EQ(first.shape(), "ConP(OrP(ConP(StarP(a),b),c),R_REM)");
    EXPECT_EQ(second.shape(), first.shape());
    // The dump includes positions and sets, so this also shows that numbering starts afresh for
    // each tree.
    EXPECT_EQ(second.dump(), first.dump());

    std::string texts;
    tokens->for_each([&](const String* s) { texts += std::string(s->text()) + " "; });
    EXPECT_EQ(texts, "LeftP a StarP b OrP c RightP ");
}

// Position 0 marks an inner node, and leaves_of() relies on that to tell leaves from the rest.
// Here the end marker is leaf 3, after a and b, and has no children.
TEST_F(TreeFixture, SuccessfulRootConcatenatesPatternWithEndMarker) {
    auto tree = build("LeftP a OrP b RightP");
    const TreeNode* root = tree->root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->op.equals("ConP"));
    EXPECT_EQ(root->position, 0);
    EXPECT_TRUE(root->right->op.equals("R_REM"));
    EXPECT_EQ(root->right->position, tree->final_position());
    EXPECT_FALSE(root->right->left || root->right->right);
    EXPECT_EQ(root->left->position, 0);
}

// The right child is printed before the left, so the end marker's line comes ahead of the
// pattern's. Each level adds three blanks of indentation.
TEST_F(TreeFixture, DumpListsNodesRightSubtreeFirst) {
    auto tree = build("LeftP a RightP");
    EXPECT_EQ(tree->dump(),
              "\n\xC3(op: ConP)(position: 0)(first_pos: <pos:  1 >)(last_pos: <pos:  2 >)"
              "(follow_pos: <pos:  >)"
              "\n   \xC3(op: R_REM)(position: 2)(first_pos: <pos:  2 >)(last_pos: <pos:  2 >)"
              "(follow_pos: <pos:  >)"
              "\n   \xC3(op: a)(position: 1)(first_pos: <pos:  1 >)(last_pos: <pos:  1 >)"
              "(follow_pos: <pos:  2 >)"
              "\n final_position: 2 \n");
    EXPECT_EQ(messages.text(), "");  // no build step dumps anything
}

// With no nodes to list, only the closing line is left; its 1 is the number given to the end
// marker although the root could not be made.
TEST_F(TreeFixture, DumpOfTreeWithoutRootIsItsEndMarkerLine) {
    auto tree = build("LeftP RightP");
    EXPECT_EQ(tree->dump(), "\n final_position: 1 \n");
}

// A complete pattern leaves just the bottom entry I_REM. Without the closing RightP, LeftP stays
// above it, while OrP is already gone because it was reduced before the parse stopped.
TEST_F(TreeFixture, OperatorStackDumpFromTheTopDown) {
    struct {
        const char* tokens;
        const char* stack;
    } const cases[] = {
        {"LeftP a RightP", " I_REM ..<End of Stack>..\n"},
        {"LeftP a OrP b", " LeftP  I_REM ..<End of Stack>..\n"},
    };
    for (const auto& c : cases) {
        // A new parser for each case, so that entries left by one token list cannot show up in the
        // next dump.
        TreeParser parser(run);
        parser.parse(working_sequence(*test::tokens_of(c.tokens)));
        EXPECT_EQ(parser.dump_op_stack(), c.stack) << c.tokens;
    }
}

}  // namespace
}  // namespace morv
