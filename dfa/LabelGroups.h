// Sorts the transition labels of one state into groups of labels that count
// as one (see LabelMatch), numbering the groups 0, 1, ... in the order of
// each group's first label. Reused from state to state through clear().
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dfa/Label.h"
#include "dfa/SetMerge.h"

namespace morv {

class LabelGroups {
public:
    explicit LabelGroups(LabelMatch match);

    // The group of label, a new one at the end when no label of it came yet.
    // Under either match a one-byte label counts as its own byte.
    int group_of(const Label& label) { return label.is_byte() ? group_of_byte(label.byte()) : group_of_name(label); }
    // The group of the one-byte label of byte.
    int group_of_byte(unsigned char byte) {
        int& slot = by_byte_[byte];
        if (slot < 0) {
            used_bytes_.push_back(byte);
            slot = count_++;
        }
        return slot;
    }
    int size() const { return count_; }
    void clear();

private:
    // A label of more than one byte: a character name, or a class name.
    int group_of_name(const Label& label);

    LabelMatch match_;
    int count_ = 0;
    std::vector<int> by_byte_;                                 // group of each byte label, -1 when none yet
    std::vector<int> used_bytes_;                              // the bytes to reset in clear()
    std::vector<std::pair<const std::string*, int>> by_text_;  // class names and their groups
};

}  // namespace morv
