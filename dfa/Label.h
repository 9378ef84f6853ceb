// A transition label's text held in one pointer, so that the automaton's
// lists stay small and copying a label copies no text.
#pragma once

#include <cstddef>
#include <string>

namespace morv {

// A one-byte text points into a fixed table of the 256 one-byte texts; any
// other text (a class or character name) is shared by the label's copies,
// which count its holders. Labels compare by text, as the texts did.
class Label {
public:
    Label() : Label(std::string()) {}
    Label(const std::string& text);
    Label(const char* text) : Label(std::string(text)) {}
    Label(const Label& other) : held_(other.held_) { hold(); }
    Label(Label&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
    Label& operator=(const Label& other);
    Label& operator=(Label&& other) noexcept;
    ~Label() { release(); }

    const std::string& text() const { return held_->text; }
    operator const std::string&() const { return text(); }
    std::size_t size() const { return text().size(); }
    // True for one-byte texts, which byte() gives.
    bool is_byte() const { return held_->counted == 0; }
    unsigned char byte() const { return static_cast<unsigned char>(held_->text[0]); }

    friend bool operator==(const Label& a, const Label& b) { return a.held_ == b.held_ || a.text() == b.text(); }

private:
    struct Held {
        std::string text;
        int counted;  // 0 for the fixed one-byte texts, else 1
        mutable long holders;
    };

    void hold() const {
        if (held_ && held_->counted) ++held_->holders;
    }
    void release();

    const Held* held_;
};

inline bool operator==(const Label& a, const std::string& b) { return a.text() == b; }
inline bool operator==(const std::string& a, const Label& b) { return a == b.text(); }
inline bool operator==(const Label& a, const char* b) { return a.text() == b; }
inline bool operator!=(const Label& a, const Label& b) { return !(a == b); }
inline bool operator!=(const Label& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const std::string& a, const Label& b) { return !(a == b); }
inline bool operator!=(const Label& a, const char* b) { return !(a == b); }

}  // namespace morv
