/*
 * Derives each node's sets from its children's, so children must be finished before their parent.
 * First and last lists are passed upwards by sharing, while follow lists grow by copying down at
 * the leaves, reached through the LeafTable.
 */
#include "retree/PositionSets.h"

#include "base/Vocabulary.h"

namespace morv {
namespace {

// Every leaf of last gets the whole of next appended to its follow_pos.
// A node's first and last lists share its children's (PosList::share).
void add_follows(const PosList& last, const PosList& next, const LeafTable& leaves) {
    for (const TreeNode* leaf : last) leaves.at(*leaf).follow_pos.append_all(next);
}

}  // namespace

// An "EpsiloN" leaf enters no list, so it never gains or becomes a follow position.
void set_leaf_sets(TreeNode& leaf) {
    if (leaf.op.equals(token::EpsiloN)) {
        leaf.nullable = 1;
        return;
    }
    leaf.nullable = 0;
    leaf.first_pos.append(&leaf);
    leaf.last_pos.append(&leaf);
}

// A repetition may start again wherever it ended, so every last leaf is followed by every first
// one. Nested stars add the same positions again.
void set_star_sets(TreeNode& star, const LeafTable& leaves) {
    const TreeNode& child = *star.left;
    star.nullable = 1;
    star.first_pos.share(child.first_pos);
    star.last_pos.share(child.last_pos);
    add_follows(star.last_pos, star.first_pos, leaves);
}

void set_alternation_sets(TreeNode& alternation) {
    const TreeNode& left = *alternation.left;
    const TreeNode& right = *alternation.right;
    alternation.nullable = (left.nullable == 1 || right.nullable == 1) ? 1 : 0;
    alternation.first_pos.share(left.first_pos);
    alternation.first_pos.share(right.first_pos);
    alternation.last_pos.share(left.last_pos);
    alternation.last_pos.share(right.last_pos);
}

// A nullable side lets the other show through. For a|EpsiloN followed by b, with leaves 1, 2 and
// 3, first is 1 3, last is 3, and leaf 1 gains follow 3.
void set_concatenation_sets(TreeNode& concatenation, const LeafTable& leaves) {
    const TreeNode& left = *concatenation.left;
    const TreeNode& right = *concatenation.right;
    concatenation.nullable = (left.nullable == 1 && right.nullable == 1) ? 1 : 0;
    concatenation.first_pos.share(left.first_pos);
    if (left.nullable == 1) concatenation.first_pos.share(right.first_pos);
    if (right.nullable == 1) concatenation.last_pos.share(left.last_pos);
    concatenation.last_pos.share(right.last_pos);
    add_follows(left.last_pos, right.first_pos, leaves);
}

}  // namespace morv
