/*
 * Builds, copies, grows and empties a list whose storage is either one entry inside the object or
 * one heap array. Which of the two is in use follows from capacity_ alone, and the array's layout
 * from capacity_, int_values_ and whether names_ is set, so these fields must change in step with
 * the storage. Growing or widening goes through move_to, which refills a fresh array under the new
 * layout.
 */
#include "dfa/LabelList.h"

#include <algorithm>
#include <cstring>

namespace morv {

LabelList::LabelList(std::initializer_list<LabelEntry> entries) : LabelList() {
    for (const LabelEntry& entry : entries) push_back(entry);
}

LabelList LabelList::of_bytes(const unsigned char* bytes, const int* values, std::size_t count) {
    LabelList list;
    // Capacity 1 means the entry lies in the list itself, so a single entry must not get an array.
    if (count <= 1) {
        if (count == 1) list.push_code(bytes[0], values[0]);
        return list;
    }
    const bool int_values = std::any_of(values, values + count, [](int value) { return !is_short(value); });
    // Three short values take 6 bytes, rounded up to offset 8; with three codes the array is 11
    // bytes.
    const std::size_t offset = codes_offset(count, int_values);
    list.heap_ = new unsigned char[offset + count];
    list.capacity_ = static_cast<std::uint32_t>(count);
    list.int_values_ = int_values ? 1 : 0;
    if (int_values) {
        std::memcpy(list.heap_, values, count * sizeof(int));
    } else {
        std::uint16_t* short_values = reinterpret_cast<std::uint16_t*>(list.heap_);
        for (std::size_t k = 0; k < count; ++k) short_values[k] = static_cast<std::uint16_t>(values[k]);
    }
    std::memcpy(list.heap_ + offset, bytes, count);
    list.size_ = static_cast<std::uint32_t>(count);
    return list;
}

LabelList::LabelList(const LabelList& other)
    : capacity_(1),
      int_values_(0),
      names_(other.names_ ? std::make_unique<std::vector<Label>>(*other.names_) : nullptr) {
    // size_ is still 0, so this only allocates; names_ is already copied, so set_code writes codes
    // of the width allocated here.
    if (other.size_ > 1) move_to(other.size_, is_wide(), other.holds_int_values());
    for (std::size_t k = 0; k < other.size_; ++k) {
        store_value(k, other.value(k));
        set_code(k, other.code_at(k));
    }
    size_ = other.size_;
}

LabelList& LabelList::operator=(const LabelList& other) {
    if (this != &other) *this = LabelList(other);
    return *this;
}

LabelList::LabelList(LabelList&& other) noexcept
    : one_(other.one_),
      size_(other.size_),
      capacity_(other.capacity_),
      int_values_(other.int_values_),
      names_(std::move(other.names_)) {
    if (!is_inline()) heap_ = other.heap_;
    other.size_ = 0;
    // Capacity 1 marks the source as having no array, so its destructor won't free the one taken
    // over.
    other.capacity_ = 1;
    other.int_values_ = 0;
}

LabelList& LabelList::operator=(LabelList&& other) noexcept {
    if (this != &other) {
        // Must come before capacity_ is overwritten, which tells whether there is an array to
        // free.
        free_heap();
        if (other.is_inline()) one_ = other.one_;
        else heap_ = other.heap_;
        size_ = other.size_;
        capacity_ = other.capacity_;
        int_values_ = other.int_values_;
        names_ = std::move(other.names_);
        other.size_ = 0;
        other.capacity_ = 1;
        other.int_values_ = 0;
    }
    return *this;
}

void LabelList::clear() {
    size_ = 0;
    if (names_) {
        // Back to codes of one byte; the array keeps its room for values.
        free_heap();
        capacity_ = 1;
        int_values_ = 0;
        names_.reset();
    }
}

// Entries are read through the old layout, so capacity_ and int_values_ change only after the
// loop. capacity must exceed 1, or the new array would count as an inline entry; without
// int_values each value must fit 0 to 65535.
void LabelList::move_to(std::size_t capacity, bool wide, bool int_values) {
    const std::size_t code_size = wide ? sizeof(std::uint32_t) : 1;
    const std::size_t offset = codes_offset(capacity, int_values);
    unsigned char* moved = new unsigned char[offset + capacity * code_size];
    unsigned char* codes = moved + offset;
    for (std::size_t k = 0; k < size_; ++k) {
        const int value = this->value(k);
        const std::uint32_t code = code_at(k);
        if (int_values) {
            std::memcpy(moved + sizeof(int) * k, &value, sizeof value);
        } else {
            const std::uint16_t short_value = static_cast<std::uint16_t>(value);
            std::memcpy(moved + sizeof short_value * k, &short_value, sizeof short_value);
        }
        if (wide) std::memcpy(codes + sizeof(std::uint32_t) * k, &code, sizeof code);
        else codes[k] = static_cast<unsigned char>(code);
    }
    free_heap();
    heap_ = moved;
    capacity_ = static_cast<std::uint32_t>(capacity);
    int_values_ = int_values ? 1 : 0;
}

void LabelList::push_name(const Label& label, int value) {
    if (!names_) {
        // The codes widen before the list counts as wide.
        if (!is_inline()) move_to(capacity_, true, int_values_ != 0);
        names_ = std::make_unique<std::vector<Label>>();
    }
    // The first name gets code 256, the next 257. names_ must exist by now, or an array would
    // store the code as one byte and 256 would become 0.
    push_code(kNames + static_cast<std::uint32_t>(names_->size()), value);
    names_->push_back(label);
}

void append_entry(LabelList& list, const Label& label, int value) { list.push_back(label, value); }

void append_all(LabelList& list, const LabelList& source) {
    // Appending to itself would raise source.size() with each push and never end, so a copy fixes
    // the entries first.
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
