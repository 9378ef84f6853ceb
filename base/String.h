// A counted, NUL-terminated text: tokens, names and labels. A text of fewer
// than kSmall bytes is held in the String itself (most tokens are, and a
// rule's tree copies each of them); a longer one in an exactly sized buffer
// of its own. Equality is byte for byte up to
// the terminator, so the String made from character code 0 (length 1, empty
// text) equals the empty text.
#pragma once

#include <cstdio>
#include <memory>

namespace morv {

class String {
public:
    explicit String(const char* text);
    explicit String(char c);
    String(const String& other);
    String& operator=(const String& other) { return assign(other); }
    ~String() { release(); }

    int length() const { return length_; }
    const char* text() const { return text_; }

    bool equals(const String& other) const;
    bool equals(const char* text) const;
    int compare(const char* text) const;

    String& assign(const char* text);
    String& assign(const String& other);

    // Writes the text to out, then a line end when newline > 0.
    void print(int newline, std::FILE* out = stdout) const;

private:
    static constexpr int kSmall = 12;

    // Copies length bytes of text and a terminator; text may lie in this String.
    void take_copy(const char* text, int length);
    void release() {
        if (text_ != small_) delete[] text_;
        text_ = small_;
    }

    char* text_ = small_;
    int length_ = 0;
    char small_[kSmall] = {};
};

}  // namespace morv
