/*
 * Splits a private copy of the line in place, ending each word by overwriting the delimiter behind
 * it.
 */
#include "base/WordSplitter.h"

#include <cstring>

namespace morv {

WordSplitter::WordSplitter(const std::string& line)
    : text_(new char[line.size() + 1]), length_(static_cast<int>(line.size())) {
    std::memcpy(text_.get(), line.c_str(), line.size() + 1);
    cursor_ = text_.get();
}

const char* WordSplitter::next_word(char delimiter) {
    char* start = cursor_;
    delimiter_ = delimiter;
    if (*cursor_ == '\0') return nullptr;
    while (*cursor_ == delimiter_) ++cursor_;
    while (*cursor_ != '\0' && *cursor_ != delimiter_) ++cursor_;
    // With a blank as delimiter, "  ab cd" gives "  ab", then "cd", then null.
    if (*cursor_ == delimiter_ && *cursor_ != '\0') *cursor_++ = '\0';
    return start;
}

}  // namespace morv
