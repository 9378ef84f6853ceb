// A set of positions: references to leaves of one expression tree, kept in
// the order they were added. Membership is by position number; a list may
// hold a position twice (follow lists do), and every consumer treats it as a set.
// A node's first and last lists share its children's lists (share) instead
// of copying them, so a wide alternation costs what its leaves cost: such a
// list is laid out into its own elements only when it is walked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv {

struct TreeNode;

class PosList {
public:
    void append(const TreeNode* leaf);
    // Every element of source at the end, in order, duplicates included.
    void append_all(const PosList& source);
    // The same, with source's elements shared, not copied: source must stay
    // as it is and outlive this list (a child's list does both for its node).
    void share(const PosList& source);

    int size() const { return static_cast<int>(size_); }

    using const_iterator = std::vector<const TreeNode*>::const_iterator;
    const_iterator begin() const {
        lay_out();
        return items_.begin();
    }
    const_iterator end() const {
        lay_out();
        return items_.end();
    }

    // "<pos:  1 2 >"
    std::string dump() const;

private:
    // A shared list's elements, copied into items_ once; the lists it shares
    // are walked with an explicit stack and keep their own layout.
    void lay_out() const;

    mutable std::vector<const TreeNode*> items_;
    const PosList* shared_[2] = {nullptr, nullptr};  // the lists shared, in order
    std::uint32_t size_ = 0;
    mutable bool laid_out_ = true;  // items_ holds every element
};

}  // namespace morv
