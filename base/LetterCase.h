// How literal rules read their letters: without -c the letters a to z of a
// literal rule are read as A to Z, the scanner folding its input the same way.
#pragma once

namespace morv {

inline char fold_letter(char c, bool no_case) {
    return no_case && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace morv
