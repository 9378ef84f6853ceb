// A list of entries in insertion order, as a state keeps its transitions,
// eight bytes an entry: the final tables of a large specification are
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
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LabelEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = LabelEntry;

        Iterator(const LabelList& list, std::size_t at) : list_(&list), at_(at) {}
        LabelEntry operator*() const { return (*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_ && a.list_ == b.list_; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return !(a == b); }

    private:
        const LabelList* list_;
        std::size_t at_;
    };

    LabelList() = default;
    LabelList(std::initializer_list<LabelEntry> entries);
    LabelList(const LabelList& other);
    LabelList& operator=(const LabelList& other);
    LabelList(LabelList&&) noexcept = default;
    LabelList& operator=(LabelList&&) noexcept = default;
    ~LabelList() = default;

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    void clear();
    void reserve(std::size_t count) { slots_.reserve(count); }

    void push_back(const Label& label, int value) {
        if (label.is_byte()) slots_.push_back(Slot{label.byte(), value});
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
        std::uint32_t code = slots_[at].code;
        return code < kNames ? Label::of_byte(static_cast<unsigned char>(code)) : (*names_)[code - kNames];
    }
    int value(std::size_t at) const { return slots_[at].value; }
    // As label(at).is_byte() and label(at).byte(), without making the label.
    bool is_byte(std::size_t at) const { return slots_[at].code < kNames; }
    unsigned char byte(std::size_t at) const { return static_cast<unsigned char>(slots_[at].code); }
    void set_value(std::size_t at, int value) { slots_[at].value = value; }

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    static constexpr std::uint32_t kNames = 256;
    struct Slot {
        std::uint32_t code;
        int value;
    };

    void push_name(const Label& label, int value);

    std::vector<Slot> slots_;
    std::unique_ptr<std::vector<Label>> names_;  // the longer labels, in the order they came
};

// A new entry at the end, sharing label's text.
void append_entry(LabelList& list, const Label& label, int value);
// Copies of every entry of source at the end, in source's order.
void append_all(LabelList& list, const LabelList& source);

// "<label value> " per entry, then "<End Of List>\n".
std::string dump_entries(const LabelList& list);

}  // namespace morv
