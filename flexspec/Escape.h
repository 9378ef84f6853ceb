// The characters of a pattern that take more than one byte to write: flex's
// escapes (\n \t \r \f \v \a \b, octal, \xHH, any other character quoted),
// \u{HHHH} under UTF-8, and a raw UTF-8 character under UTF-8.
#pragma once

#include <cstdint>

#include "flexspec/Cursor.h"

namespace morv::flex {

// After the backslash: the code the escape stands for. \u{...} is read only
// when utf8 is set (and refused otherwise); \xHH is the byte HH, which under
// UTF-8 is the code point U+00HH.
std::uint32_t read_escape(Cursor& cursor, bool utf8);
// A raw character of the pattern: one byte, or under UTF-8 a whole UTF-8
// character decoded (an invalid sequence is refused).
std::uint32_t read_raw(Cursor& cursor, bool utf8);

}  // namespace morv::flex
