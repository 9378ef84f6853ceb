/*
 * Counts shared elements in size_ at once but gathers them only when the list is walked or
 * appended to. Until then items_ is empty and shared_ names one or two sources. Once laid out, a
 * list no longer reads its sources.
 */
#include "retree/PosList.h"

#include "retree/TreeNode.h"

namespace morv {

void PosList::append(const TreeNode* leaf) {
    // Shared elements must land in items_ before the new leaf to keep the order.
    lay_out();
    shared_[0] = shared_[1] = nullptr;
    items_.push_back(leaf);
    ++size_;
}

void PosList::append_all(const PosList& source) {
    lay_out();
    shared_[0] = shared_[1] = nullptr;
    if (&source == this) {
        // Copy first: growing the list would invalidate its own iterators.
        std::vector<const TreeNode*> copy(items_);
        items_.insert(items_.end(), copy.begin(), copy.end());
    } else {
        source.lay_out();
        items_.insert(items_.end(), source.items_.begin(), source.items_.end());
    }
    size_ += source.size_;
}

void PosList::share(const PosList& source) {
    if (source.size_ == 0) return;
    // At most two lists are shared, and only by a list with no own elements.
    if (&source == this || !items_.empty() || shared_[1]) {
        append_all(source);
        return;
    }
    shared_[shared_[0] ? 1 : 0] = &source;
    size_ += source.size_;
    laid_out_ = false;
}

void PosList::lay_out() const {
    if (laid_out_) return;
    items_.reserve(size_);
    std::vector<const PosList*> pending;
    // Pushed in reverse so that shared_[0] is popped first: sharing (1), then (2 3), yields 1 2 3.
    for (int i = 1; i >= 0; --i)
        if (shared_[i]) pending.push_back(shared_[i]);
    while (!pending.empty()) {
        const PosList* list = pending.back();
        pending.pop_back();
        if (list->laid_out_) {
            items_.insert(items_.end(), list->items_.begin(), list->items_.end());
            continue;
        }
        // A list not laid out has no elements of its own, so its sources stand for it.
        for (int i = 1; i >= 0; --i)
            if (list->shared_[i]) pending.push_back(list->shared_[i]);
    }
    laid_out_ = true;
}

std::string PosList::dump() const {
    std::string text = "<pos: ";
    for (const TreeNode* leaf : *this) text += " " + std::to_string(leaf->position);
    return text + " >";
}

}  // namespace morv
