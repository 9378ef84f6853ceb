#include "dfa/LabelList.h"

#include <algorithm>
#include <cstring>

namespace morv {

LabelList::LabelList(std::initializer_list<LabelEntry> entries) {
    for (const LabelEntry& entry : entries) push_back(entry);
}

LabelList::LabelList(const LabelList& other)
    : names_(other.names_ ? std::make_unique<std::vector<Label>>(*other.names_) : nullptr) {
    if (other.size_ > 1) move_to(other.size_, is_wide());
    for (std::size_t k = 0; k < other.size_; ++k) {
        mutable_values()[k] = other.values()[k];
        set_code(k, other.code_at(k));
    }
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
    if (names_) {
        // Back to codes of one byte; the array keeps its room for values.
        free_heap();
        capacity_ = 1;
        names_.reset();
    }
}

void LabelList::set_code(std::size_t at, std::uint32_t code) {
    if (is_inline()) one_.code = code;
    else if (is_wide()) std::memcpy(heap_ + sizeof(int) * capacity_ + sizeof(std::uint32_t) * at, &code, sizeof code);
    else heap_[sizeof(int) * capacity_ + at] = static_cast<unsigned char>(code);
}

void LabelList::move_to(std::size_t capacity, bool wide) {
    const std::size_t code_size = wide ? sizeof(std::uint32_t) : 1;
    unsigned char* moved = new unsigned char[capacity * (sizeof(int) + code_size)];
    unsigned char* codes = moved + sizeof(int) * capacity;
    for (std::size_t k = 0; k < size_; ++k) {
        const int value = values()[k];
        const std::uint32_t code = code_at(k);
        std::memcpy(moved + sizeof(int) * k, &value, sizeof value);
        if (wide) std::memcpy(codes + sizeof(std::uint32_t) * k, &code, sizeof code);
        else codes[k] = static_cast<unsigned char>(code);
    }
    free_heap();
    heap_ = moved;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

void LabelList::push_name(const Label& label, int value) {
    if (!names_) {
        // The codes widen before the list counts as wide.
        if (!is_inline()) move_to(capacity_, true);
        names_ = std::make_unique<std::vector<Label>>();
    }
    push_code(kNames + static_cast<std::uint32_t>(names_->size()), value);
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
