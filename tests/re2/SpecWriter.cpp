#include "SpecWriter.h"

#include <cstdio>

namespace morv::test {

namespace {

// Characters that stand for themselves outside brackets; the letters come
// often so that rules overlap.
const std::string kPlain = "abcABCabcABCxyzXYZ019.-]},;:=<>!@#$^&~'\"_/\t";
// Members inside brackets: no "]", backslash or dash; a blank is a member.
const std::string kBracket = "abcABCabcxyzXYZ019 .,;:=<>!@#$^&~'\"_/({)}*+?|[\t";
// Letters of literal rule words: every character stands for itself.
const std::string kLiteral = "abcABCabcxyz019.-]}[{()*+?|\\$^\"'";

bool is_line_end(int c) { return c == '\n' || c == '\r' || c == 26; }

// What a bracket member written as a backslash and c stands for.
unsigned char escaped_member(unsigned char c) {
    switch (c) {
        case 'r':
            return '\r';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return c;
    }
}

}  // namespace

std::string re2_byte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x{%02x}", c);
    return text;
}

std::string re2_set(ByteSet bytes) {
    bytes.reset(0);
    if (bytes.none()) return "[^\\x{00}-\\x{ff}]";
    std::string text = "[";
    for (int c = 1; c < 256; ++c) {
        if (!bytes[c]) continue;
        int last = c;
        while (last + 1 < 256 && bytes[last + 1]) ++last;
        text += re2_byte(static_cast<unsigned char>(c));
        if (last > c) text += "-" + re2_byte(static_cast<unsigned char>(last));
        c = last;
    }
    return text + "]";
}

unsigned char SpecWriter::any_byte() {
    for (;;) {
        int c = 1 + pick(255);
        if (!is_line_end(c)) return static_cast<unsigned char>(c);
    }
}

unsigned char SpecWriter::plain_byte() {
    if (chance(8)) return static_cast<unsigned char>(128 + pick(128));
    return static_cast<unsigned char>(kPlain[pick(static_cast<int>(kPlain.size()))]);
}

unsigned char SpecWriter::bracket_byte() {
    if (chance(8)) return static_cast<unsigned char>(128 + pick(128));
    return static_cast<unsigned char>(kBracket[pick(static_cast<int>(kBracket.size()))]);
}

std::string SpecWriter::blanks() { return chance(20) ? std::string(1 + pick(2), ' ') : std::string(); }

// A member is a byte or a backslash and a byte; a range is a dash and its
// upper bound, one byte or an escape, and covers the codes after the last
// member read (compared as unsigned bytes) up to it; a range leaves that
// lower bound as it is. An escape stands for its character as a bound too.
SpecWriter::Piece SpecWriter::bracket() {
    Piece piece{"[", "", ByteSet()};
    unsigned char last = 0;
    for (int i = 0, n = 1 + pick(5); i < n; ++i) {
        if (i > 0 && chance(30)) {
            unsigned char upper = bracket_byte();
            piece.morv += std::string("-") + static_cast<char>(upper);
            if (chance(15)) {
                const unsigned char escaped = any_byte();
                piece.morv.back() = '\\';
                piece.morv += static_cast<char>(escaped);
                upper = escaped_member(escaped);
            }
            for (int k = last + 1; k <= upper; ++k) piece.bytes.set(static_cast<std::size_t>(k));
        } else if (chance(20)) {
            unsigned char c = any_byte();
            piece.morv += std::string("\\") + static_cast<char>(c);
            last = escaped_member(c);
            piece.bytes.set(last);
        } else {
            unsigned char c = i == 0 && chance(5) ? '-' : bracket_byte();
            piece.morv += static_cast<char>(c);
            piece.bytes.set(c);
            last = c;
        }
    }
    piece.morv += "]";
    piece.re2 = re2_set(piece.bytes);
    return piece;
}

SpecWriter::Piece SpecWriter::atom() {
    const int kind = pick(100);
    if (kind < 30 && !definitions_.empty()) {
        const Definition& d = definitions_[static_cast<std::size_t>(pick(static_cast<int>(definitions_.size())))];
        // A class used inside another definition stands for one of the
        // bytes it names; an expression for its whole text.
        std::string re2 = d.is_class ? re2_set(d.expression.bytes) : "(?:" + d.expression.re2 + ")";
        return Piece{"{" + blanks() + d.name + "}", re2, d.expression.bytes};
    }
    if (kind < 50) return bracket();
    unsigned char c = plain_byte();
    std::string morv(1, static_cast<char>(c));
    if (kind < 60) {
        c = any_byte();
        morv = std::string("\\") + static_cast<char>(c);
    }
    ByteSet bytes;
    bytes.set(c);
    return Piece{morv, re2_byte(c), bytes};
}

// "*", "+" or "?", each once in `choices` times; otherwise none.
std::string SpecWriter::postfix_operator(int choices) {
    const int choice = pick(choices);
    return choice < 3 ? std::string(1, "*+?"[choice]) : std::string();
}

SpecWriter::Piece SpecWriter::item() {
    Piece piece = atom();
    piece.re2 = "(?:" + piece.re2 + ")";
    const std::string postfix = postfix_operator(7);
    piece.morv += blanks() + postfix;
    piece.re2 += postfix;
    return piece;
}

// Groups do not nest: inside one only items and bars.
SpecWriter::Piece SpecWriter::group() {
    Piece piece = item();
    for (int i = 0, n = pick(3); i < n; ++i) {
        const bool bar = chance(30);
        Piece next = item();
        piece.morv += blanks() + (bar ? "|" : "") + blanks() + next.morv;
        piece.re2 += (bar ? "|" : "") + next.re2;
        piece.bytes |= next.bytes;
    }
    const std::string postfix = postfix_operator(5);
    piece.morv = "(" + blanks() + piece.morv + blanks() + ")" + blanks() + postfix;
    piece.re2 = "(?:" + piece.re2 + ")" + postfix;
    return piece;
}

// Items and groups side by side, a bar between some of them. A definition
// is a class definition exactly when its text begins with a bracket.
SpecWriter::Piece SpecWriter::expression(bool starts_with_bracket) {
    Piece whole{"", "", ByteSet()};
    for (int i = 0, n = 1 + pick(4); i < n; ++i) {
        Piece next;
        if (i == 0 && starts_with_bracket) {
            next = bracket();
            next.re2 = "(?:" + next.re2 + ")";
        } else {
            do next = chance(25) ? group() : item();
            while (i == 0 && next.morv[0] == '[');
        }
        const bool bar = i > 0 && chance(25);
        whole.morv += blanks() + (bar ? "|" : "") + blanks() + next.morv;
        whole.re2 += (bar ? "|" : "") + next.re2;
        whole.bytes |= next.bytes;
    }
    return whole;
}

WrittenSpec SpecWriter::write(bool no_case) {
    definitions_.clear();
    named_.reset();
    WrittenSpec spec;
    spec.text = "%%\n";
    int classes = 0, expressions = 0;
    for (int i = 0, n = 1 + pick(5); i < n; ++i) {
        const bool is_class = chance(40);
        Definition d{is_class ? "c" + std::to_string(classes++) : "d" + std::to_string(expressions++), is_class,
                     Piece()};
        do d.expression = expression(is_class);
        while (d.expression.morv.size() > 200);
        spec.text += d.name + " " + blanks() + d.expression.morv + "\n";
        named_ |= d.expression.bytes;
        definitions_.push_back(d);
    }
    spec.text += "%%\n";
    for (int i = 0, n = 1 + pick(6); i < n; ++i) {
        if (chance(30)) {
            std::string word, re2;
            do word = std::string(1, kLiteral[pick(static_cast<int>(kLiteral.size()))]);
            while (word[0] == '{');
            for (int k = 0, len = pick(4); k < len; ++k) word += kLiteral[pick(static_cast<int>(kLiteral.size()))];
            if (chance(10)) word += static_cast<char>(128 + pick(128));
            for (char c : word) {
                unsigned char u = static_cast<unsigned char>(c);
                if (no_case && u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 'a' + 'A');
                re2 += re2_byte(u);
                named_.set(u);
            }
            spec.text += word + " return \"L\";\n";
            spec.patterns.push_back(re2);
        } else {
            const Definition& d = definitions_[static_cast<std::size_t>(pick(static_cast<int>(definitions_.size())))];
            spec.text += "{" + d.name + "} return \"D\";\n";
            spec.patterns.push_back(d.expression.re2);
        }
    }
    spec.text += "%%\n";
    for (int c = 1; c < 256; ++c)
        if (named_[c]) spec.alphabet += static_cast<char>(c);
    return spec;
}

}  // namespace morv::test
