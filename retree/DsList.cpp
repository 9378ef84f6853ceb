/*
 * Pairs state numbers with position sets and keeps beside each entry a normalized key, made once
 * when the entry is added. Lookups compare keys, while dumps and callers see the positions as they
 * were given. The walk of next() and the removals of pop_front() share one cursor index, so each
 * removal has to correct it.
 */
#include "retree/DsList.h"

#include <algorithm>

#include "retree/TreeNode.h"

namespace morv {
namespace {

std::vector<int> set_key(const PosList& pos) {
    std::vector<int> key;
    key.reserve(pos.size());
    for (const TreeNode* leaf : pos) key.push_back(leaf->position);
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
}

}  // namespace

std::string DsEntry::dump() const {
    std::string text = "      <state: " + std::to_string(state) + "; pos:";
    for (const TreeNode* leaf : pos) text += std::to_string(leaf->position) + " ";
    return text + ">\n";
}

void DsList::add_entry(int state, const PosList& pos) {
    auto entry = std::make_unique<DsEntry>();
    entry->state = state;
    entry->pos.append_all(pos);
    std::vector<int> key = set_key(entry->pos);
    entries_.push_back({std::move(entry), std::move(key)});
}

// Removing the front shifts every index down by one. After next() returned entry 0 of several, the
// cursor is 1; popping makes it 0, still the entry due next.
std::unique_ptr<DsEntry> DsList::pop_front() {
    if (entries_.empty()) return nullptr;
    std::unique_ptr<DsEntry> entry = std::move(entries_.front().entry);
    entries_.pop_front();
    // The cursor stays on its entry; one that stood on the popped entry is gone.
    if (cursor_ == 0) cursor_ = kNoCursor;
    else if (cursor_ != kNoCursor) --cursor_;
    return entry;
}

void DsList::clear_entries() {
    entries_.clear();
    cursor_ = kNoCursor;
}

// Positions 3 1 3 give the key 1 3 and so match an entry added as 1 3. The scan runs from the
// front, so the oldest of equal sets wins.
int DsList::find_state(const PosList& pos) const {
    const std::vector<int> key = set_key(pos);
    for (const Slot& slot : entries_)
        if (slot.key == key) return slot.entry->state;
    return -1;
}

const DsEntry* DsList::next() {
    if (cursor_ == kNoCursor) return nullptr;
    const DsEntry* entry = entries_[cursor_].entry.get();
    // Past the last entry the walk is over: later entries need a new reset.
    cursor_ = cursor_ + 1 < entries_.size() ? cursor_ + 1 : kNoCursor;
    return entry;
}

std::string DsList::dump() const {
    std::string text = "\ndslist:  \n";
    for (const Slot& slot : entries_) text += slot.entry->dump();
    return text + "End of dslist\n";
}

}  // namespace morv
