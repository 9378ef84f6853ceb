#include "dfa/LabelList.h"

#include <algorithm>

namespace morv {

LabelList::LabelList(std::initializer_list<LabelEntry> entries) {
    for (const LabelEntry& entry : entries) push_back(entry);
}

LabelList::LabelList(const LabelList& other)
    : names_(other.names_ ? std::make_unique<std::vector<Label>>(*other.names_) : nullptr) {
    reserve(other.size_);
    std::copy(other.slots(), other.slots() + other.size_, slots());
    size_ = other.size_;
}

LabelList& LabelList::operator=(const LabelList& other) {
    if (this != &other) *this = LabelList(other);
    return *this;
}

LabelList::LabelList(LabelList&& other) noexcept
    : one_(other.one_), size_(other.size_), capacity_(other.capacity_), names_(std::move(other.names_)) {
    if (!is_inline()) heap_ = other.heap_;
    other.size_ = 0;
    other.capacity_ = 1;
}

LabelList& LabelList::operator=(LabelList&& other) noexcept {
    if (this != &other) {
        free_heap();
        if (other.is_inline()) one_ = other.one_;
        else heap_ = other.heap_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        names_ = std::move(other.names_);
        other.size_ = 0;
        other.capacity_ = 1;
    }
    return *this;
}

void LabelList::clear() {
    size_ = 0;
    names_.reset();
}

void LabelList::move_to(std::size_t capacity) {
    Slot* moved = new Slot[capacity];
    std::copy(slots(), slots() + size_, moved);
    free_heap();
    heap_ = moved;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

void LabelList::push_name(const Label& label, int value) {
    if (!names_) names_ = std::make_unique<std::vector<Label>>();
    push_slot(Slot{kNames + static_cast<std::uint32_t>(names_->size()), value});
    names_->push_back(label);
}

void append_entry(LabelList& list, const Label& label, int value) { list.push_back(label, value); }

void append_all(LabelList& list, const LabelList& source) {
    if (&list == &source) {
        LabelList copy = source;
        return append_all(list, copy);
    }
    list.reserve(list.size() + source.size());
    for (std::size_t i = 0; i < source.size(); ++i) list.push_back(source.label(i), source.value(i));
}

std::string dump_entries(const LabelList& list) {
    std::string text;
    for (const LabelEntry& entry : list) text += "<" + entry.label.text() + " " + std::to_string(entry.value) + "> ";
    return text + "<End Of List>\n";
}

}  // namespace morv
