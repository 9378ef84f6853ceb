// Token lists and labels as text without blanks, for the tests of the tree
// and the automata: a byte up to the blank or from 127 on is written as its
// code in angle brackets ("<9>" for a tab).
#pragma once

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "base/StringList.h"

namespace morv::test {

inline std::string escaped(const std::string& label) {
    std::string text;
    for (char c : label) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 127) text += "<" + std::to_string(byte) + ">";
        else text += c;
    }
    return text;
}

inline std::string unescaped(const std::string& text) {
    std::string label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t close = text.find('>', i);
        bool code = text[i] == '<' && close != std::string::npos && close > i + 1 &&
                    text.find_first_not_of("0123456789", i + 1) == close;
        if (!code) {
            label += text[i];
            continue;
        }
        label += static_cast<char>(std::atoi(text.c_str() + i + 1));
        i = close;
    }
    return label;
}

// Blank-separated token texts, escaped as labels are.
inline std::unique_ptr<StringList> tokens_of(const std::string& text) {
    auto tokens = std::make_unique<StringList>();
    std::stringstream words(text);
    std::string word;
    while (words >> word) tokens->append(unescaped(word).c_str());
    return tokens;
}

}  // namespace morv::test
