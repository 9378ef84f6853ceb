#include "dfa/LabelGroups.h"

#include "dfa/SymbolCode.h"

namespace morv {

LabelGroups::LabelGroups(LabelMatch match) : match_(match), by_byte_(256, -1) {}

int LabelGroups::group_of(const Label& label) {
    if (label.is_byte()) {
        // Under either match a one-byte label counts as its own byte.
        int& slot = by_byte_[label.byte()];
        if (slot < 0) {
            used_bytes_.push_back(label.byte());
            slot = count_++;
        }
        return slot;
    }
    bool byte_label = match_ == LabelMatch::Byte ? stands_for_byte(label) : label.is_byte();
    if (byte_label) {
        int& slot = byte_slot(label);
        if (slot < 0) slot = count_++;
        return slot;
    }
    for (const auto& [text, group] : by_text_)
        if (*text == label) return group;
    by_text_.emplace_back(&label.text(), count_);
    return count_++;
}

int& LabelGroups::byte_slot(const Label& label) {
    int byte = match_ == LabelMatch::Text ? label.byte() : symbolCode(label) & 0xFF;
    if (by_byte_[static_cast<std::size_t>(byte)] < 0) used_bytes_.push_back(byte);
    return by_byte_[static_cast<std::size_t>(byte)];
}

void LabelGroups::clear() {
    for (int byte : used_bytes_) by_byte_[static_cast<std::size_t>(byte)] = -1;
    used_bytes_.clear();
    by_text_.clear();
    count_ = 0;
}

}  // namespace morv
