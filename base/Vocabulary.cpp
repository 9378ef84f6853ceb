/*
 * Classifies token texts by linear search through the header's two constant tables, comparing
 * whole texts, case included.
 */
#include "base/Vocabulary.h"

#include <cstring>

namespace morv::token {

int operator_index(const char* text) {
    for (int i = 0; i < kOperatorCount; ++i)
        if (std::strcmp(text, kOperators[i]) == 0) return i;
    return -1;
}

// Index 0 is the sentinel I_REM and -1 means an operand, so both give false.
bool is_list_operator(const char* text) { return operator_index(text) > 0; }

const NamedCharacter* named_character(const std::string& name) {
    for (const NamedCharacter& named : kNamedCharacters)
        if (name == named.name) return &named;
    return nullptr;
}

const NamedCharacter* named_escape(char letter) {
    // SpacE has escape 0, so without this test letter 0 would find it.
    if (letter == 0) return nullptr;
    for (const NamedCharacter& named : kNamedCharacters)
        if (named.escape == letter) return &named;
    return nullptr;
}

bool is_token_text(const std::string& text) {
    return operator_index(text.c_str()) >= 0 || text == EpsiloN || text == R_REM || named_character(text) != nullptr;
}

bool stands_for_byte(const std::string& text) { return text.size() <= 1 || named_character(text) != nullptr; }

}  // namespace morv::token
