// Text as the token listing of the generated main function writes it:
// backslash, tab, line feed and carriage return as \\, \t, \n and \r, every
// other byte below 32 or from 127 up as \xHH with lower-case hex digits.
#pragma once

#include <string>

namespace morv {

std::string listing_text(const std::string& bytes);

}  // namespace morv
