// Cuts one line into words at a delimiter: the first word keeps the
// delimiters in front of it, and the rest begins right after the single
// delimiter that ends the word. Returned pointers live as long as the splitter.
#pragma once

#include <memory>
#include <string>

namespace morv {

class WordSplitter {
public:
    explicit WordSplitter(const std::string& line);

    // The next word, or null when the line is used up.
    const char* next_word(char delimiter);
    const char* rest() const { return cursor_; }

private:
    std::unique_ptr<char[]> text_;
    char* cursor_;
    int length_;
    char delimiter_ = ' ';
};

}  // namespace morv
