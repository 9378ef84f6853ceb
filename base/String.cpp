/*
 * Keeps text_ pointing at the live bytes, either the inline array or a heap buffer, through
 * construction and assignment. Except for the one-character constructor, new contents arrive
 * through take_copy, which copies first and frees the old buffer afterwards. Comparison and
 * printing stop at the first NUL and ignore length_.
 */
#include "base/String.h"

#include <cstring>

namespace morv {

String::String(const char* text) { take_copy(text, static_cast<int>(std::strlen(text))); }

String::String(char c) : length_(1) {
    small_[0] = c;
    small_[1] = '\0';
}

String::String(const String& other) { take_copy(other.text(), other.length_); }

void String::take_copy(const char* text, int length) {
    // Length 11 plus its NUL fills the 12 inline bytes; length 12 goes to the heap.
    if (length < kSmall) {
        // The source may be small_ itself or the buffer that release() frees, so the bytes wait in
        // a local array.
        char copy[kSmall];
        std::memcpy(copy, text, static_cast<std::size_t>(length));
        copy[length] = '\0';
        release();
        std::memcpy(small_, copy, static_cast<std::size_t>(length) + 1);
    } else {
        char* buffer = new char[static_cast<std::size_t>(length) + 1];
        std::memcpy(buffer, text, static_cast<std::size_t>(length));
        buffer[length] = '\0';
        release();
        text_ = buffer;
    }
    length_ = length;
}

bool String::equals(const String& other) const { return equals(other.text()); }

bool String::equals(const char* text) const { return std::strcmp(text_, text) == 0; }

int String::compare(const char* text) const {
    // strcmp compares as unsigned char, which is the order wanted here.
    return std::strcmp(text_, text);
}

String& String::assign(const char* text) {
    if (text == text_) return *this;
    take_copy(text, static_cast<int>(std::strlen(text)));
    return *this;
}

String& String::assign(const String& other) {
    if (other.text_ == text_) return *this;
    // The copy keeps the other's length, so a String of code 0 stays length 1.
    take_copy(other.text(), other.length_);
    return *this;
}

void String::print(int newline, std::FILE* out) const {
    std::fputs(text_, out);
    if (newline > 0) std::fputc('\n', out);
}

}  // namespace morv
