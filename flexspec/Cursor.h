// A read position in one line of the flex file: the text, the index of the
// next character and the place of the text's first character, so that every
// message names the line and column where the construct stands.
#pragma once

#include <string>

#include "flexspec/Refusal.h"

namespace morv::flex {

class Cursor {
public:
    Cursor(const std::string& text, Place start) : text_(&text), start_(start) {}

    bool at_end() const { return pos_ >= text_->size(); }
    // The character at the read position plus ahead, or 0 past the end.
    unsigned char peek(size_t ahead = 0) const {
        return pos_ + ahead < text_->size() ? static_cast<unsigned char>((*text_)[pos_ + ahead]) : 0;
    }
    unsigned char take() { return at_end() ? 0 : static_cast<unsigned char>((*text_)[pos_++]); }
    bool take_if(char c) {
        if (at_end() || (*text_)[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool looking_at(const char* word) const {
        return text_->compare(pos_, std::char_traits<char>::length(word), word) == 0;
    }
    size_t position() const { return pos_; }
    void seek(size_t pos) { pos_ = pos; }
    const std::string& text() const { return *text_; }
    Place place_at(size_t pos) const { return {start_.line, start_.column + static_cast<int>(pos)}; }
    Place place() const { return place_at(pos_); }
    [[noreturn]] void refuse(const std::string& text) const { throw Refusal(place(), text); }
    [[noreturn]] void refuse_at(size_t pos, const std::string& text) const { throw Refusal(place_at(pos), text); }

private:
    const std::string* text_;
    Place start_;
    size_t pos_ = 0;
};

}  // namespace morv::flex
