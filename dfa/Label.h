// A transition label's text held in one pointer, so that the automaton's
// lists stay small and copying a label copies no text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morv {

// A one-byte text is held in the label itself, its byte shifted up past a
// set low bit, and read from a fixed table of the 256 one-byte texts; any
// other text (a class or character name) is shared by the label's copies,
// which count its holders, through a pointer (whose low bit is clear).
// Copying or dropping a one-byte label touches no memory. Labels compare by
// text, as the texts did.
class Label {
public:
    Label() : Label(std::string()) {}
    Label(const std::string& text);
    Label(const char* text) : Label(std::string(text)) {}
    // The label of one byte, made without looking at a text.
    static Label of_byte(unsigned char byte) { return Label(Bits{(static_cast<std::uintptr_t>(byte) << 1) | 1}); }
    Label(const Label& other) : bits_(other.bits_) { hold(); }
    Label(Label&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    Label& operator=(const Label& other);
    Label& operator=(Label&& other) noexcept;
    ~Label() { release(); }

    const std::string& text() const { return is_byte() ? byte_text(byte()) : held()->text; }
    operator const std::string&() const { return text(); }
    std::size_t size() const { return is_byte() ? 1 : text().size(); }
    // True for one-byte texts, which byte() gives.
    bool is_byte() const { return (bits_ & 1) != 0; }
    unsigned char byte() const { return static_cast<unsigned char>(bits_ >> 1); }

    friend bool operator==(const Label& a, const Label& b) {
        return a.bits_ == b.bits_ || (!a.is_byte() && !b.is_byte() && a.text() == b.text());
    }

private:
    struct Bits {
        std::uintptr_t bits;
    };
    explicit Label(Bits bits) : bits_(bits.bits) {}

    struct Held {
        std::string text;
        mutable long holders;
    };

    static const std::string& byte_text(unsigned char byte);
    const Held* held() const { return reinterpret_cast<const Held*>(bits_); }
    void hold() const {
        if (bits_ && !is_byte()) ++held()->holders;
    }
    void release() {
        if (bits_ && !is_byte()) drop();
        bits_ = 0;
    }
    // Gives up this holder's share of a name.
    void drop();

    std::uintptr_t bits_;
};

inline bool operator==(const Label& a, const std::string& b) { return a.text() == b; }
inline bool operator==(const std::string& a, const Label& b) { return a == b.text(); }
inline bool operator==(const Label& a, const char* b) { return a.text() == b; }
inline bool operator!=(const Label& a, const Label& b) { return !(a == b); }
inline bool operator!=(const Label& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const std::string& a, const Label& b) { return !(a == b); }
inline bool operator!=(const Label& a, const char* b) { return !(a == b); }

}  // namespace morv
