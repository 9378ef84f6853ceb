// The position sets of a node, computed once when the node is made, from its
// children's: nullable, first_pos and last_pos (each the left child's list
// followed by the right child's), and the follow_pos of the leaves below it,
// which grows by one contribution per enclosing star or concatenation node.
#pragma once

#include "retree/LeafTable.h"
#include "retree/TreeNode.h"

namespace morv {

// "EpsiloN" is nullable with empty sets; any other leaf is its own first and last.
void set_leaf_sets(TreeNode& leaf);
void set_star_sets(TreeNode& star, const LeafTable& leaves);
void set_alternation_sets(TreeNode& alternation);
void set_concatenation_sets(TreeNode& concatenation, const LeafTable& leaves);

}  // namespace morv
