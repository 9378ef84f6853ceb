// One node of an expression tree: a leaf (an operand, numbered as a
// position) or a star, alternation or concatenation node that owns its
// children. Its position sets are computed when the node is made.
#pragma once

#include <memory>
#include <string>

#include "base/String.h"
#include "retree/PosList.h"

namespace morv {

struct TreeNode {
    explicit TreeNode(const String& op_text) : op(op_text) {}
    // Releases the whole subtree with an explicit stack, so that the tree of
    // a very long pattern cannot overflow the call stack.
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    std::unique_ptr<TreeNode> left;   // the only child of a star node
    std::unique_ptr<TreeNode> right;  // second child of "OrP" and "ConP"
    String op;                        // "StarP", "OrP", "ConP" or the operand text
    int position = 0;                 // leaf number from 1; 0 in operator nodes
    PosList first_pos;
    PosList last_pos;
    PosList follow_pos;  // meaningful on leaves only
    int nullable = 0;

    // "(op: %s)(position: %d)(first_pos: ...)(last_pos: ...)(follow_pos: ...)"
    std::string dump() const;
};

}  // namespace morv
