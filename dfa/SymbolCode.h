// The character code a transition label stands for: the six character names
// by their codes, any other label by its first byte as a signed 8-bit number
// (bytes 128 to 255 give -128 to -1).
#pragma once

#include <string>

#include "base/Vocabulary.h"

namespace morv {

int symbolCode(const std::string& label);

// True for labels that stand for one byte: one-character texts and the six
// character names (base/Vocabulary.h). Any other label is a class name.
using token::stands_for_byte;

}  // namespace morv
