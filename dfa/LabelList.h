// A list of entries in insertion order, as a state keeps its transitions:
// the final tables of a large specification are millions of transitions,
// nearly all on one byte to a state numbered below 65536, so a list takes
// twenty-four bytes and such an entry three. An entry holds its value and a
// code: a one-byte label's byte, or 256 plus the place of the label in the
// list's own array of longer labels (character and class names). A list
// without such a label keeps its codes as bytes; the first longer label
// widens them to four bytes each. Values from 0 to 65535 are kept in two
// bytes; the first value outside widens them all to four. One entry is held
// in the list itself (a state on a keyword's path has one transition), more
// in one array: the values, then the codes. Reading an entry gives a
// LabelEntry by value; the operations below the class are the ones the
// builder shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dfa/LabelEntry.h"

namespace morv {

class LabelList {
public:
    // Reads the entries in order, as LabelEntry values.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = LabelEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = LabelEntry;

        Iterator(const LabelList& list, std::size_t at)
            : list_(&list),
              short_values_(list.short_values()),
              int_values_(list.int_values()),
              bytes_(list.bytes()),
              at_(at) {}
        LabelEntry operator*() const {
            const int value = short_values_ ? short_values_[at_] : int_values_[at_];
            const std::uint32_t code = bytes_ ? bytes_[at_] : list_->code_at(at_);
            if (code < kNames) return LabelEntry{Label::of_byte(static_cast<unsigned char>(code)), value};
            return LabelEntry{(*list_->names_)[code - kNames], value};
        }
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
        const std::uint16_t* short_values_;  // the values in two bytes, or null
        const int* int_values_;              // else in four
        const unsigned char* bytes_;         // the codes as bytes, or null
        std::size_t at_;
    };

    LabelList() : capacity_(1), int_values_(0) {}
    LabelList(std::initializer_list<LabelEntry> entries);
    // The list of count entries with the one-byte labels bytes[k] and the
    // values values[k], made in one piece.
    static LabelList of_bytes(const unsigned char* bytes, const int* values, std::size_t count);
    LabelList(const LabelList& other);
    LabelList& operator=(const LabelList& other);
    LabelList(LabelList&& other) noexcept;
    LabelList& operator=(LabelList&& other) noexcept;
    ~LabelList() { free_heap(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    void reserve(std::size_t count) {
        if (count > capacity_) move_to(count, is_wide(), holds_int_values());
    }

    void push_back(const Label& label, int value) {
        if (label.is_byte()) push_code(label.byte(), value);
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
        std::uint32_t code = code_at(at);
        return code < kNames ? Label::of_byte(static_cast<unsigned char>(code)) : (*names_)[code - kNames];
    }
    int value(std::size_t at) const {
        if (is_inline()) return one_.value;
        return int_values_ ? int_values()[at] : short_values()[at];
    }
    // As label(at).is_byte() and label(at).byte(), without making the label.
    bool is_byte(std::size_t at) const { return code_at(at) < kNames; }
    unsigned char byte(std::size_t at) const { return static_cast<unsigned char>(code_at(at)); }
    void set_value(std::size_t at, int value) {
        if (!is_inline() && !int_values_ && !is_short(value)) move_to(capacity_, is_wide(), true);
        store_value(at, value);
    }

    // For loops that read many entries: visit(values) with the values as an
    // array of std::uint16_t or of int, whichever the list holds, and
    // returns what visit returns.
    template <typename Visit>
    decltype(auto) visit_values(Visit&& visit) const {
        if (const std::uint16_t* values = short_values()) return visit(values);
        return visit(int_values());
    }
    // The bytes of the labels when every label is one byte and the list has
    // an array, else null.
    const unsigned char* bytes() const { return is_inline() || is_wide() ? nullptr : narrow_codes(); }

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    static constexpr std::uint32_t kNames = 256;

    static bool is_short(int value) { return value >= 0 && value <= 0xffff; }
    bool is_inline() const { return capacity_ <= 1; }
    bool is_wide() const { return names_ != nullptr; }
    // Whether the values need four bytes: the array's, or the entry held in
    // the list itself.
    bool holds_int_values() const { return is_inline() ? size_ > 0 && !is_short(one_.value) : int_values_ != 0; }
    const std::uint16_t* short_values() const {
        return is_inline() || int_values_ ? nullptr : reinterpret_cast<const std::uint16_t*>(heap_);
    }
    const int* int_values() const {
        if (is_inline()) return &one_.value;
        return int_values_ ? reinterpret_cast<const int*>(heap_) : nullptr;
    }
    void store_value(std::size_t at, int value) {
        if (is_inline()) one_.value = value;
        else if (int_values_) reinterpret_cast<int*>(heap_)[at] = value;
        else reinterpret_cast<std::uint16_t*>(heap_)[at] = static_cast<std::uint16_t>(value);
    }
    // The codes lie behind the capacity_ values of the array, at a multiple of four.
    static std::size_t codes_offset(std::size_t capacity, bool int_values) {
        return (capacity * (int_values ? sizeof(int) : sizeof(std::uint16_t)) + 3) & ~std::size_t{3};
    }
    const unsigned char* narrow_codes() const { return heap_ + codes_offset(capacity_, int_values_); }
    const std::uint32_t* wide_codes() const { return reinterpret_cast<const std::uint32_t*>(narrow_codes()); }
    std::uint32_t code_at(std::size_t at) const {
        if (is_inline()) return one_.code;
        return is_wide() ? wide_codes()[at] : narrow_codes()[at];
    }
    void set_code(std::size_t at, std::uint32_t code) {
        if (is_inline()) {
            one_.code = code;
            return;
        }
        unsigned char* codes = heap_ + codes_offset(capacity_, int_values_);
        if (is_wide()) std::memcpy(codes + sizeof(std::uint32_t) * at, &code, sizeof code);
        else codes[at] = static_cast<unsigned char>(code);
    }
    void push_code(std::uint32_t code, int value) {
        if (size_ == capacity_)
            move_to(2 * static_cast<std::size_t>(capacity_), is_wide(), holds_int_values() || !is_short(value));
        else if (!is_inline() && !int_values_ && !is_short(value)) move_to(capacity_, is_wide(), true);
        store_value(size_, value);
        set_code(size_, code);
        ++size_;
    }
    // Moves the entries into an array of capacity entries (at least size_),
    // with codes of four bytes when wide and values of four when int_values.
    void move_to(std::size_t capacity, bool wide, bool int_values);
    void free_heap() {
        if (!is_inline()) delete[] heap_;
    }
    void push_name(const Label& label, int value);

    struct One {
        int value;
        std::uint32_t code;
    };
    union {
        One one_{};
        unsigned char* heap_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ : 31;
    std::uint32_t int_values_ : 1;               // the array's values take four bytes
    std::unique_ptr<std::vector<Label>> names_;  // the longer labels, in the order they came
};

// A new entry at the end, sharing label's text.
void append_entry(LabelList& list, const Label& label, int value);
// Copies of every entry of source at the end, in source's order.
void append_all(LabelList& list, const LabelList& source);

// "<label value> " per entry, then "<End Of List>\n".
std::string dump_entries(const LabelList& list);

}  // namespace morv
