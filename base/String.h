// A heap-held, counted, NUL-terminated text: tokens, names and labels.
// Each String owns an exactly sized buffer; equality is byte for byte up to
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

    int length() const { return length_; }
    const char* text() const { return text_.get(); }

    bool equals(const String& other) const;
    bool equals(const char* text) const;
    int compare(const char* text) const;

    String& assign(const char* text);
    String& assign(const String& other);

    // Writes the text to out, then a line end when newline > 0.
    void print(int newline, std::FILE* out = stdout) const;

private:
    void take_copy(const char* text, int length);

    std::unique_ptr<char[]> text_;
    int length_ = 0;
};

}  // namespace morv
