// The leaves of the tree being built, by position: entry p - 1 is the leaf
// numbered p. Position lists hold leaves read-only; the builder reaches the
// same leaf through this table to grow its follow_pos. Owns nothing.
#pragma once

#include <vector>

#include "retree/TreeNode.h"

namespace morv {

class LeafTable {
public:
    void add(TreeNode& leaf) { leaves_.push_back(&leaf); }
    TreeNode& at(const TreeNode& leaf) const { return *leaves_[leaf.position - 1]; }

private:
    std::vector<TreeNode*> leaves_;
};

}  // namespace morv
