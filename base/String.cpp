/*
 * Keeps each text in its own heap buffer of length_ + 1 bytes. Construction and assignment fill a
 * new buffer before the old one is dropped, while comparing and printing stop at the first NUL,
 * whatever length_ says.
 */
#include "base/String.h"

#include <cstring>

namespace morv {

String::String(const char* text) { take_copy(text, static_cast<int>(std::strlen(text))); }

// Code 0 gives two NUL bytes and length 1, where the const char* constructor would count 0.
String::String(char c) : text_(new char[2]{c, '\0'}), length_(1) {}

String::String(const String& other) { take_copy(other.text(), other.length_); }

void String::take_copy(const char* text, int length) {
    std::unique_ptr<char[]> buffer(new char[length + 1]);
    std::memcpy(buffer.get(), text, length);
    buffer[length] = '\0';
    // The old buffer goes only now, so text may point into it.
    text_ = std::move(buffer);
    length_ = length;
}

bool String::equals(const String& other) const { return equals(other.text()); }

bool String::equals(const char* text) const { return std::strcmp(text_.get(), text) == 0; }

int String::compare(const char* text) const {
    // strcmp compares as unsigned char, which is the order wanted here.
    return std::strcmp(text_.get(), text);
}

String& String::assign(const char* text) {
    if (text == text_.get()) return *this;
    take_copy(text, static_cast<int>(std::strlen(text)));
    return *this;
}

String& String::assign(const String& other) {
    if (other.text_.get() == text_.get()) return *this;
    // The copy keeps the other's length, so a String of code 0 stays length 1.
    int length = other.length_;
    std::unique_ptr<char[]> buffer(new char[length + 1]);
    std::memcpy(buffer.get(), other.text(), length + 1);
    text_ = std::move(buffer);
    length_ = length;
    return *this;
}

void String::print(int newline, std::FILE* out) const {
    // A String of code 0 writes nothing here.
    std::fputs(text_.get(), out);
    if (newline > 0) std::fputc('\n', out);
}

}  // namespace morv
