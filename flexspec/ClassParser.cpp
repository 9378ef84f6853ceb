// Bracket expressions: members, ranges, [:name:] classes, negation, and the
// {-} and {+} operators between bracket expressions. Sets are of code
// points; without UTF-8 every code is a byte.
#include <cctype>
#include <string>

#include "flexspec/Escape.h"
#include "flexspec/PatternParser.h"

namespace morv::flex {

namespace {

struct NamedClass {
    const char* name;
    int (*test)(int);
};

int is_blank_class(int c) { return c == ' ' || c == '\t'; }

constexpr NamedClass kNamedClasses[] = {
    {"alnum", isalnum}, {"alpha", isalpha}, {"blank", is_blank_class}, {"cntrl", iscntrl},
    {"digit", isdigit}, {"graph", isgraph}, {"lower", islower},        {"print", isprint},
    {"punct", ispunct}, {"space", isspace}, {"upper", isupper},        {"xdigit", isxdigit},
};

// Expects the cursor on "[:" and takes those two characters without looking at them. start stays
// on that opening, so both refusals point at the beginning of the class and not at the character
// where reading stopped.
CodeSet named_class(Cursor& cursor) {
    size_t start = cursor.position();
    cursor.take();
    cursor.take();
    bool negated = cursor.take_if('^');
    std::string name;
    while (std::isalpha(cursor.peek())) name += static_cast<char>(cursor.take());
    if (!cursor.take_if(':') || !cursor.take_if(']')) cursor.refuse_at(start, "a class [:name:] without its ':]'");
    for (const NamedClass& named : kNamedClasses) {
        if (name != named.name) continue;
        CodeSet set;
        // Only codes 0 to 127 go to the ctype tests; bytes from 128 up never depend on what those
        // functions would say of them. With negated set the comparison flips, so [:^digit:] keeps
        // the 118 codes below 128 that isdigit turns down.
        for (int c = 0; c < 128; ++c) {
            if ((named.test(c) != 0) != negated)
                set.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c)});
        }
        if (negated) set.push_back({128, 255});
        return normalize(set);
    }
    cursor.refuse_at(start, "unknown class [:" + name + ":]");
}

std::uint32_t member(Cursor& cursor, bool utf8) {
    if (cursor.take_if('\\')) return read_escape(cursor, utf8);
    return read_raw(cursor, utf8);
}

// For each range of a, lo is the first code not yet decided, and each cut moves it up. From
// 97-122, the cuts 101-101 and 105-105 leave 97-100, 102-104 and 106-122. The ranges of b must
// ascend: a lower cut that came after a higher one would already lie below lo and be skipped.
CodeSet difference(const CodeSet& a, const CodeSet& b) {
    CodeSet result;
    for (CodeRange range : a) {
        std::uint32_t lo = range.lo;
        for (CodeRange cut : b) {
            if (cut.hi < lo || cut.lo > range.hi) continue;
            if (cut.lo > lo) result.push_back({lo, cut.lo - 1});
            lo = cut.hi + 1;
            // This cut reaches the end of the range, so lo is now past range.hi and the tail below
            // adds nothing.
            if (cut.hi >= range.hi) break;
        }
        if (lo <= range.hi) result.push_back({lo, range.hi});
    }
    return normalize(result);
}

}  // namespace

// Reads from just after the '[' and any '^' through the closing ']', which it consumes.
CodeSet PatternParser::bracket_members(Cursor& cursor, Flags flags) {
    size_t start = cursor.position();
    CodeSet set;
    bool first = true;
    for (;;) {
        if (cursor.at_end()) cursor.refuse_at(start - 1, "a class [ without its ']'");
        // A ']' in first place is a member, so []a] holds ']' and 'a'; first is cleared once any
        // item has begun.
        if (cursor.peek() == ']' && !first) {
            cursor.take();
            return normalize(set);
        }
        first = false;
        if (cursor.looking_at("[:")) {
            CodeSet named = named_class(cursor);
            set.insert(set.end(), named.begin(), named.end());
            continue;
        }
        size_t at = cursor.position();
        std::uint32_t lo = member(cursor, settings_.utf8);
        // A '-' right before the closing ']' stands for itself, as in [a-]. One at the end of the
        // text is not taken as a range either, so the loop comes round to the refusal for the
        // absent ']'.
        if (cursor.peek() == '-' && cursor.peek(1) != ']' && cursor.peek(1) != 0) {
            cursor.take();
            std::uint32_t hi = member(cursor, settings_.utf8);
            if (hi < lo) cursor.refuse_at(at, "a range whose end is below its start");
            set.push_back({lo, hi});
        } else {
            set.push_back({lo, lo});
        }
    }
    (void)flags;
}

CodeSet PatternParser::bracket_set(Cursor& cursor, Flags flags) {
    if (!cursor.take_if('[')) cursor.refuse("a class operator {-} or {+} needs a bracket expression after it");
    bool negated = cursor.take_if('^');
    CodeSet set = bracket_members(cursor, flags);
    // Folding has to come before the complement. Folded first, [^a] excludes both 'a' and 'A';
    // complemented first, the set would still hold 'A', and folding would bring 'a' back.
    if (flags.fold) set = fold_case(set);
    if (!negated) return set;
    if (settings_.utf8) return complement(set);
    std::uint32_t top = settings_.seven_bit ? 0x7F : 0xFF;
    return difference({{0, top}}, set);
}

// The operators apply from left to right with equal rank: [a-z]{-}[aeiou]{+}[e] drops the vowels
// and then puts 'e' back. Each operand has its own '^' and case folding applied by bracket_set
// before it is combined.
int PatternParser::class_node(Cursor& cursor, Flags flags) {
    Place place = cursor.place();
    CodeSet set = bracket_set(cursor, flags);
    for (;;) {
        if (cursor.looking_at("{-}")) {
            cursor.seek(cursor.position() + 3);
            set = difference(set, bracket_set(cursor, flags));
        } else if (cursor.looking_at("{+}")) {
            cursor.seek(cursor.position() + 3);
            CodeSet other = bracket_set(cursor, flags);
            set.insert(set.end(), other.begin(), other.end());
            set = normalize(set);
        } else {
            break;
        }
    }
    return set_node(set, place, true);
}

}  // namespace morv::flex
