/*
 * Turns the characters at a cursor into one code, either from an escape whose backslash is already
 * consumed or from a raw character. Both readers consume exactly what belongs to that code and
 * leave the cursor on the next character. Input that does not form a valid code is refused at the
 * place where the construct begins, so each reader notes its start before it goes on.
 */
#include "flexspec/Escape.h"

#include <cctype>
#include <cstdio>

namespace morv::flex {

namespace {

// Gives -1 for anything but a hexadecimal digit. That includes the 0 which peek returns at the end
// of the text, so the digit loops stop there by themselves.
int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint32_t read_code_point(Cursor& cursor) {
    size_t start = cursor.position() - 2;
    if (!cursor.take_if('{')) cursor.refuse_at(start, "\\u needs braces: \\u{HHHH}");
    std::uint32_t code = 0;
    int digits = 0;
    while (hex_value(cursor.peek()) >= 0) {
        code = code * 16 + static_cast<std::uint32_t>(hex_value(cursor.take()));
        // Refusing the seventh digit at once keeps code within 28 bits, so it cannot overflow
        // however long the digits run.
        if (++digits > 6) cursor.refuse_at(start, "\\u{...} holds more than 6 hexadecimal digits");
    }
    if (digits == 0 || !cursor.take_if('}')) cursor.refuse_at(start, "\\u{...} needs hexadecimal digits and a '}'");
    if (code > 0x10FFFF) cursor.refuse_at(start, "\\u{...} is above U+10FFFF");
    if (code >= 0xD800 && code <= 0xDFFF)
        cursor.refuse_at(start, "\\u{...} names a surrogate, which UTF-8 cannot hold");
    return code;
}

}  // namespace

std::uint32_t read_escape(Cursor& cursor, bool utf8) {
    size_t start = cursor.position() - 1;
    if (cursor.at_end()) cursor.refuse_at(start, "a backslash at the end of the pattern");
    unsigned char c = cursor.take();
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'f':
            return '\f';
        case 'v':
            return '\v';
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'x': {
            int value = 0, digits = 0;
            // Stops after two digits, so \x414 is the code 65 followed by a plain '4'.
            while (digits < 2 && hex_value(cursor.peek()) >= 0) {
                value = value * 16 + hex_value(cursor.take());
                ++digits;
            }
            if (digits == 0) cursor.refuse_at(start, "\\x needs a hexadecimal digit");
            return static_cast<std::uint32_t>(value);
        }
        case 'u':
            if (!utf8) cursor.refuse_at(start, "\\u{...} needs --utf8 (the input read as UTF-8)");
            return read_code_point(cursor);
        default:
            break;
    }
    // Reads up to three octal digits: \101 is 65. Three digits can reach 511, hence the check that
    // refuses \400, which is 256.
    if (c >= '0' && c <= '7') {
        int value = c - '0', digits = 1;
        while (digits < 3 && cursor.peek() >= '0' && cursor.peek() <= '7') {
            value = value * 8 + (cursor.take() - '0');
            ++digits;
        }
        if (value > 255) cursor.refuse_at(start, "octal escape above \\377");
        return static_cast<std::uint32_t>(value);
    }
    // A quoted character of several bytes: steps back onto its first byte so that read_raw decodes
    // it whole.
    if (utf8 && c >= 0x80) {
        cursor.seek(cursor.position() - 1);
        return read_raw(cursor, true);
    }
    return c;
}

std::uint32_t read_raw(Cursor& cursor, bool utf8) {
    size_t start = cursor.position();
    unsigned char lead = cursor.take();
    if (!utf8 || lead < 0x80) return lead;
    // Counts the bytes that follow the lead. 0x80 to 0xBF can only continue a character, 0xC0 and
    // 0xC1 could only begin overlong forms, and 0xF5 and up would lie above U+10FFFF, so these get
    // -1.
    int more = lead >= 0xF0 && lead <= 0xF4   ? 3
               : lead >= 0xE0 && lead <= 0xEF ? 2
               : lead >= 0xC2 && lead <= 0xDF ? 1
                                              : -1;
    if (more < 0) cursor.refuse_at(start, "invalid UTF-8 in the pattern");
    // The mask keeps the payload bits of the lead: five, four or three of them for one, two or
    // three following bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    std::uint32_t code = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        unsigned char next = cursor.peek();
        // A character cut off by the end of the text fails here too, as peek then gives 0.
        if ((next & 0xC0) != 0x80) cursor.refuse_at(start, "invalid UTF-8 in the pattern");
        code = (code << 6) | (cursor.take() & 0x3F);
    }
    // Two-byte forms need no test for overlong codes, because a lead of 0xC2 or more already gives
    // at least 0x80.
    bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        cursor.refuse_at(start, "invalid UTF-8 in the pattern");
    return code;
}

}  // namespace morv::flex
