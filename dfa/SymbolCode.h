// The character code a transition label stands for: the six character names
// by their codes, any other label by its first byte as a signed 8-bit number
// (bytes 128 to 255 give -128 to -1).
#pragma once

#include <string>

namespace morv {

int symbolCode(const std::string& label);

// True for labels that stand for one byte: one-character texts (the empty
// text is the character of code 0) and the six character names. Any other
// label is a class name.
bool stands_for_byte(const std::string& label);

}  // namespace morv
