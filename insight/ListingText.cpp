/*
 * Makes bytes printable one at a time, so that line feeds and tabs cannot break up a listing.
 */
#include "insight/ListingText.h"

namespace morv {

std::string listing_text(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (char c : bytes) {
        // Where char is signed, bytes from 128 up would be negative and index outside digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\') text += "\\\\";
        else if (byte == '\t') text += "\\t";
        else if (byte == '\n') text += "\\n";
        else if (byte == '\r') text += "\\r";
        else if (byte < 32 || byte >= 127) text += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
        else text += c;
    }
    return text;
}

}  // namespace morv
