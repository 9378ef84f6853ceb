#include "dfa/LabelGroups.h"

#include "dfa/SymbolCode.h"

namespace morv {

LabelGroups::LabelGroups(LabelMatch match) : match_(match), by_byte_(256, -1) {}

// Under the byte match a character name counts as the byte it stands for
// (and the empty text as byte 0); a class name counts by its text.
int LabelGroups::group_of_name(const Label& label) {
    if (match_ == LabelMatch::Byte && stands_for_byte(label)) {
        std::size_t byte = static_cast<std::size_t>(symbolCode(label) & 0xFF);
        int& slot = by_byte_[byte];
        if (slot < 0) {
            used_bytes_.push_back(static_cast<int>(byte));
            slot = count_++;
        }
        return slot;
    }
    for (const auto& [text, group] : by_text_)
        if (*text == label) return group;
    by_text_.emplace_back(&label.text(), count_);
    return count_++;
}

void LabelGroups::clear() {
    for (int byte : used_bytes_) by_byte_[static_cast<std::size_t>(byte)] = -1;
    used_bytes_.clear();
    by_text_.clear();
    count_ = 0;
}

}  // namespace morv
