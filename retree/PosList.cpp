#include "retree/PosList.h"

#include "retree/TreeNode.h"

namespace morv {

void PosList::append_all(const PosList& source) {
    if (&source == this) {
        // Copy first: growing the list would invalidate the source's iterators.
        std::vector<const TreeNode*> copy(begin(), end());
        items_.insert(items_.end(), copy.begin(), copy.end());
        return;
    }
    items_.insert(items_.end(), source.begin(), source.end());
}

void PosList::unite(const PosList& source) {
    if (&source == this) return;  // every position is already here
    for (const TreeNode* leaf : source)
        if (!has_position(leaf->position)) append(leaf);
}

const TreeNode* PosList::pop_front() {
    if (is_empty()) return nullptr;
    const TreeNode* leaf = items_[front_++];
    if (front_ == items_.size()) {
        items_.clear();
        front_ = 0;
    }
    return leaf;
}

bool PosList::has_position(int position) const {
    for (auto it = begin(); it != end(); ++it)
        if ((*it)->position == position) return true;
    return false;
}

std::string PosList::dump() const {
    std::string text = "<pos: ";
    for (const TreeNode* leaf : *this) text += " " + std::to_string(leaf->position);
    return text + " >";
}

}  // namespace morv
