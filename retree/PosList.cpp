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

std::string PosList::dump() const {
    std::string text = "<pos: ";
    for (const TreeNode* leaf : *this) text += " " + std::to_string(leaf->position);
    return text + " >";
}

}  // namespace morv
