// A list of entries in insertion order, as a state keeps its transitions,
// eight bytes an entry and twenty-four for the list: the final tables of a large specification are
// millions of transitions, nearly all on one byte. An entry holds its value
// and a code: a one-byte label's byte, or 256 plus the place of the label in
// the list's own array of longer labels (character and class names), which
// only lists that hold such a label have. Reading an entry gives a
// LabelEntry by value; the operations below the class are the ones the
// builder shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dfa/LabelEntry.h"

namespace morv {

class LabelList {
public:
    // An entry as held: code is a one-byte label's byte when below kNames.
    struct Slot {
        std::uint32_t code;
        int value;
    };
    static constexpr std::uint32_t kNames = 256;

    // Reads the entries in order, as LabelEntry values.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LabelEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = LabelEntry;

        Iterator(const LabelList& list, const Slot* slot) : list_(&list), slot_(slot) {}
        LabelEntry operator*() const {
            if (slot_->code < kNames) return LabelEntry{Label::of_byte(static_cast<unsigned char>(slot_->code)), slot_->value};
            return LabelEntry{(*list_->names_)[slot_->code - kNames], slot_->value};
        }
        Iterator& operator++() {
            ++slot_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++slot_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return !(a == b); }

    private:
        const LabelList* list_;
        const Slot* slot_;
    };

    LabelList() = default;
    LabelList(std::initializer_list<LabelEntry> entries);
    LabelList(const LabelList& other);
    LabelList& operator=(const LabelList& other);
    LabelList(LabelList&& other) noexcept;
    LabelList& operator=(LabelList&& other) noexcept;
    ~LabelList() { free_heap(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    void reserve(std::size_t count) {
        if (count > capacity_) move_to(count);
    }

    void push_back(const Label& label, int value) {
        if (label.is_byte()) push_slot(Slot{label.byte(), value});
        else push_name(label, value);
    }
    void push_back(const LabelEntry& entry) { push_back(entry.label, entry.value); }
    template <typename It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }

    LabelEntry operator[](std::size_t at) const { return LabelEntry{label(at), value(at)}; }
    Label label(std::size_t at) const {
        std::uint32_t code = slots()[at].code;
        return code < kNames ? Label::of_byte(static_cast<unsigned char>(code)) : (*names_)[code - kNames];
    }
    int value(std::size_t at) const { return slots()[at].value; }
    // As label(at).is_byte() and label(at).byte(), without making the label.
    bool is_byte(std::size_t at) const { return slots()[at].code < kNames; }
    unsigned char byte(std::size_t at) const { return static_cast<unsigned char>(slots()[at].code); }
    void set_value(std::size_t at, int value) { slots()[at].value = value; }

    Iterator begin() const { return Iterator(*this, data()); }
    Iterator end() const { return Iterator(*this, data() + size_); }

    // The entries as held, for loops that read many of them.
    const Slot* data() const { return slots(); }

private:

    // Up to one entry is held in the list itself (a state of a keyword's
    // path has one transition), more in an array of capacity_ entries.
    bool is_inline() const { return capacity_ <= 1; }
    Slot* slots() { return is_inline() ? &one_ : heap_; }
    const Slot* slots() const { return is_inline() ? &one_ : heap_; }
    void push_slot(Slot slot) {
        if (size_ == capacity_) move_to(2 * static_cast<std::size_t>(capacity_));
        slots()[size_++] = slot;
    }
    // Moves the entries into an array of capacity entries (at least size_).
    void move_to(std::size_t capacity);
    void free_heap() {
        if (!is_inline()) delete[] heap_;
    }
    void push_name(const Label& label, int value);

    union {
        Slot one_{};
        Slot* heap_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
    std::unique_ptr<std::vector<Label>> names_;  // the longer labels, in the order they came
};

// A new entry at the end, sharing label's text.
void append_entry(LabelList& list, const Label& label, int value);
// Copies of every entry of source at the end, in source's order.
void append_all(LabelList& list, const LabelList& source);

// "<label value> " per entry, then "<End Of List>\n".
std::string dump_entries(const LabelList& list);

}  // namespace morv
