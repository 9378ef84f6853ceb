#include "retree/PosList.h"

#include "retree/TreeNode.h"

namespace morv {

void PosList::append_all(const PosList& source) {
    // Copy first: source may be this very list.
    std::vector<const TreeNode*> copy(source.begin(), source.end());
    items_.insert(items_.end(), copy.begin(), copy.end());
}

void PosList::unite(const PosList& source) {
    std::vector<const TreeNode*> copy(source.begin(), source.end());
    for (const TreeNode* leaf : copy)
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
