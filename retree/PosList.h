// A set of positions: references to leaves of one expression tree, kept in
// the order they were added. Membership is by position number; a list may
// hold a position twice (follow lists do), and every consumer treats it as a set.
#pragma once

#include <string>
#include <vector>

namespace morv {

struct TreeNode;

class PosList {
public:
    void append(const TreeNode* leaf) { items_.push_back(leaf); }
    // Every element of source at the end, in order, duplicates included.
    void append_all(const PosList& source);

    using const_iterator = std::vector<const TreeNode*>::const_iterator;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // "<pos:  1 2 >"
    std::string dump() const;

private:
    std::vector<const TreeNode*> items_;
};

}  // namespace morv
