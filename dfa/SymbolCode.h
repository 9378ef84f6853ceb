// The character code a transition label stands for: the six character names
// by their codes, any other label by its first byte as a signed 8-bit number
// (bytes 128 to 255 give -128 to -1).
#pragma once

#include <string>

#include "base/Vocabulary.h"
#include "dfa/Label.h"

namespace morv {

// Labels of other lengths than one: a character name's code, or the first byte.
int longer_symbol_code(const std::string& label);

// Inline, as the table writer and the merges ask once per transition and
// nearly every label is one byte (no character name is that short).
inline int symbolCode(const Label& label) {
    return label.is_byte() ? static_cast<int>(static_cast<signed char>(label.byte())) : longer_symbol_code(label);
}

// True for labels that stand for one byte: one-character texts and the six
// character names (base/Vocabulary.h). Any other label is a class name.
using token::stands_for_byte;

}  // namespace morv
