/*
 * Reads flex patterns by recursive descent and adds their nodes to the shared Pattern, each method
 * returning the index of the node it built. Control runs from regex (alternatives) through series
 * (concatenation) and singleton (repetition) to atom, which goes back to regex for a group or,
 * through definition, for a {name}. Flags are passed by value, so a group's changes end with the
 * group. Characters and dots all end in set_node, which turns code points into byte nodes. The
 * cursor carries the position between the methods, and a construct that cannot be converted is
 * refused at its place.
 */
#include "flexspec/PatternParser.h"

#include <cctype>

#include "flexspec/Escape.h"

namespace morv::flex {

namespace {

bool is_blank(unsigned char c) { return c == ' ' || c == '\t'; }

}  // namespace

CodeSet fold_case(const CodeSet& set) {
    CodeSet result = set;
    for (CodeRange range : set) {
        // The range may reach far beyond ASCII, so the loop stops at 128. The additions go into
        // result, which leaves the set being iterated unchanged: a..c gains A, B and C.
        for (std::uint32_t c = range.lo; c <= range.hi && c < 128; ++c) {
            if (std::isalpha(static_cast<int>(c))) {
                auto other =
                    static_cast<std::uint32_t>(std::islower(static_cast<int>(c)) ? std::toupper(static_cast<int>(c))
                                                                                 : std::tolower(static_cast<int>(c)));
                result.push_back({other, other});
            }
        }
    }
    return normalize(result);
}

// The pattern, definitions and notes are held by reference and must outlive the parser.
// in_progress_ gets one slot per definition here, so the list must not grow afterwards.
PatternParser::PatternParser(Pattern& pattern, const std::vector<FlexDefinition>& definitions, ParseSettings settings,
                             std::vector<Note>& notes)
    : pattern_(pattern),
      definitions_(definitions),
      settings_(settings),
      notes_(notes),
      in_progress_(definitions.size(), false) {}

Flags PatternParser::default_flags() const {
    Flags flags;
    flags.fold = settings_.case_insensitive;
    return flags;
}

int PatternParser::rule_pattern(Cursor& cursor) {
    in_definition_ = false;
    size_t start = cursor.position();
    int node = regex(cursor, default_flags(), 0);
    // At the top level no group is open, so a ')' that stopped regex has no partner.
    if (cursor.peek() == ')') cursor.refuse("unmatched ')'");
    if (cursor.position() == start) cursor.refuse("a rule without a pattern");
    return node;
}

int PatternParser::definition(int index, Flags flags, int depth) {
    // The flags are part of the key because they change the nodes: a definition used both plainly
    // and inside (?i: ) is parsed twice, and further uses under either set of flags share the
    // node.
    auto key = std::make_pair(index, flags.bits());
    auto found = parsed_.find(key);
    if (found != parsed_.end()) return found->second;
    const FlexDefinition& def = definitions_[static_cast<size_t>(index)];
    Cursor cursor(def.text, def.place);
    // The mark is still set only while this definition's own text is being read, so a cycle such
    // as A using B and B using A is caught on the second entry to A.
    if (in_progress_[static_cast<size_t>(index)]) cursor.refuse("definition " + def.name + " refers to itself");
    if (cursor.peek() == '^') cursor.refuse("^ (beginning of line) is not supported: MORV has no anchors");
    in_progress_[static_cast<size_t>(index)] = true;
    // Definitions nest, so the outer value is restored rather than set to false; series needs it
    // to judge a '$' at the end of the text.
    bool outer = in_definition_;
    in_definition_ = true;
    int body = regex(cursor, flags, depth + 1);
    in_definition_ = outer;
    in_progress_[static_cast<size_t>(index)] = false;
    // regex takes every '|' itself, so what stopped it early is a ')' or a blank.
    if (!cursor.at_end()) {
        if (cursor.peek() == ')') cursor.refuse("unmatched ')'");
        cursor.refuse("a blank in a definition ends the pattern where it is used; quote it or write [ ]");
    }
    Node node;
    node.kind = NodeKind::ref;
    node.parts = {body};
    node.definition = index;
    int ref = pattern_.add(std::move(node));
    parsed_[key] = ref;
    return ref;
}

// Under x, blanks and /* */ comments between elements are passed over.
void PatternParser::skip_blanks(Cursor& cursor, Flags flags) {
    if (!flags.extended) return;
    for (;;) {
        if (is_blank(cursor.peek())) {
            cursor.take();
        } else if (cursor.looking_at("/*")) {
            size_t start = cursor.position();
            size_t end = cursor.text().find("*/", start + 2);
            if (end == std::string::npos) cursor.refuse("a comment /* in a (?x: ) group without its */");
            cursor.seek(end + 2);
        } else {
            return;
        }
    }
}

int PatternParser::regex(Cursor& cursor, Flags flags, int depth) {
    // Bounds the recursion of the parse. A group adds one level, a reference two: one in reference
    // and one in definition.
    if (depth > kMaxDepth) cursor.refuse("groups and definitions nested deeper than " + std::to_string(kMaxDepth));
    std::vector<int> parts{series(cursor, flags, depth)};
    while (cursor.take_if('|')) parts.push_back(series(cursor, flags, depth));
    return pattern_.alt(std::move(parts));
}

int PatternParser::series(Cursor& cursor, Flags flags, int depth) {
    std::vector<int> items;
    for (;;) {
        // Must come before the tests below: under x it removes blanks that would end the series
        // and a comment whose '/' would be refused as trailing context.
        skip_blanks(cursor, flags);
        unsigned char c = cursor.peek();
        if (cursor.at_end() || c == '|' || c == ')' || is_blank(c)) break;
        if (c == '/') cursor.refuse("trailing context (/) is not supported: MORV has no lookahead");
        if (c == '$') {
            unsigned char next = cursor.peek(1);
            // Only a '$' at the end of the pattern is an anchor; in a$b it goes on to atom as an
            // ordinary character.
            if (next == 0 || is_blank(next) || (in_definition_ && cursor.position() + 1 == cursor.text().size()))
                cursor.refuse("$ (end of line) is not supported: MORV has no trailing context");
        }
        items.push_back(singleton(cursor, flags, depth));
    }
    // With no items this is the empty node, so a| means a or nothing.
    return pattern_.seq(std::move(items));
}

bool PatternParser::counted_repeat(Cursor& cursor, int& min, int& max) {
    size_t start = cursor.position();
    // Without a digit after '{' nothing is consumed, and the brace is left for atom to read as a
    // {name} reference.
    if (cursor.peek() != '{' || !std::isdigit(cursor.peek(1))) return false;
    cursor.take();
    auto number = [&]() {
        long value = 0;
        while (std::isdigit(cursor.peek())) {
            value = value * 10 + (cursor.take() - '0');
            // Checked after each digit, so value stays small however long the number is.
            if (value > kMaxRepeat) cursor.refuse_at(start, "a repetition count above " + std::to_string(kMaxRepeat));
        }
        return static_cast<int>(value);
    };
    min = number();
    max = min;
    // {3} gives 3 and 3, {3,} gives 3 and -1 for no bound, {3,7} gives 3 and 7.
    if (cursor.take_if(',')) max = std::isdigit(cursor.peek()) ? number() : -1;
    if (!cursor.take_if('}')) cursor.refuse_at(start, "a repetition {n,m} without its '}'");
    if (max >= 0 && max < min) cursor.refuse_at(start, "a repetition {n,m} with m below n");
    return true;
}

int PatternParser::singleton(Cursor& cursor, Flags flags, int depth) {
    int node = atom(cursor, flags, depth);
    for (int operators = 0;; ++operators) {
        skip_blanks(cursor, flags);
        // Each operator wraps the node before it, as in a+? which becomes an optional repeat of a
        // repeat, so a long run would nest the graph just as deeply.
        if (operators > kMaxDepth)
            cursor.refuse("more than " + std::to_string(kMaxDepth) + " repetition operators in a row");
        int min = 0, max = 0;
        if (cursor.take_if('*')) node = pattern_.repeat(node, 0, -1);
        else if (cursor.take_if('+')) node = pattern_.repeat(node, 1, -1);
        else if (cursor.take_if('?')) node = pattern_.repeat(node, 0, 1);
        else if (counted_repeat(cursor, min, max)) node = pattern_.repeat(node, min, max);
        else return node;
    }
}

int PatternParser::atom(Cursor& cursor, Flags flags, int depth) {
    // Taken before any character is consumed, so a refusal in set_node points at the start of the
    // element.
    Place place = cursor.place();
    unsigned char c = cursor.peek();
    switch (c) {
        case '(':
            return group(cursor, flags, depth);
        case '[':
            return class_node(cursor, flags);
        case '"':
            return quoted(cursor, flags);
        case '{':
            return reference(cursor, flags, depth);
        case '.':
            cursor.take();
            return dot(flags, place);
        case '*':
        case '+':
        case '?':
            cursor.refuse(std::string("'") + static_cast<char>(c) + "' with nothing before it to repeat");
        case '\\':
            // read_escape starts behind the backslash, here and in quoted.
            cursor.take();
            return char_node(read_escape(cursor, settings_.utf8), flags, place);
        case '<':
            if (cursor.looking_at("<<EOF>>"))
                cursor.refuse("<<EOF>> rules are not supported: MORV ends the input itself");
            break;
        default:
            break;
    }
    return char_node(read_raw(cursor, settings_.utf8), flags, place);
}

int PatternParser::group(Cursor& cursor, Flags flags, int depth) {
    size_t start = cursor.position();
    cursor.take();
    if (cursor.looking_at("?#")) {
        while (!cursor.at_end() && cursor.peek() != ')') cursor.take();
        if (!cursor.take_if(')')) cursor.refuse_at(start, "a comment (?# without its ')'");
        // The comment ends at the first ')' and stands for the empty string.
        return pattern_.empty();
    }
    Flags inner = flags;
    if (cursor.take_if('?')) {
        bool on = true;
        for (;;) {
            unsigned char f = cursor.take();
            if (f == ':') break;
            // '-' turns off every flag after it: (?i-s: ) sets fold and clears dot_all.
            if (f == '-') on = false;
            else if (f == 'i') inner.fold = on;
            else if (f == 's') inner.dot_all = on;
            else if (f == 'x') inner.extended = on;
            else cursor.refuse_at(start, "a group (?flags: ) with a flag other than i, s and x");
        }
        if (!inner.fold && settings_.case_insensitive)
            cursor.refuse_at(
                start, "(?-i: ) under case-insensitive: MORV folds the whole input, so no part can keep its case");
    }
    int node = regex(cursor, inner, depth + 1);
    skip_blanks(cursor, inner);
    if (!cursor.take_if(')')) {
        // Without x a blank stops series, so it shows up here in place of the ')'.
        if (is_blank(cursor.peek())) cursor.refuse("a blank inside a group ends the pattern; quote it or write [ ]");
        cursor.refuse_at(start, "a group without its ')'");
    }
    return node;
}

int PatternParser::quoted(Cursor& cursor, Flags flags) {
    size_t start = cursor.position();
    cursor.take();
    std::vector<int> items;
    for (;;) {
        if (cursor.at_end()) cursor.refuse_at(start, "a string without its closing '\"'");
        Place place = cursor.place();
        unsigned char c = cursor.peek();
        if (c == '"') {
            cursor.take();
            break;
        }
        std::uint32_t code =
            c == '\\' ? (cursor.take(), read_escape(cursor, settings_.utf8)) : read_raw(cursor, settings_.utf8);
        // Operators, blanks and brackets are plain characters here, but the current flags still
        // apply, so "ab" under i matches AB too.
        items.push_back(char_node(code, flags, place));
    }
    return pattern_.seq(std::move(items));
}

int PatternParser::reference(Cursor& cursor, Flags flags, int depth) {
    size_t start = cursor.position();
    cursor.take();
    std::string name;
    while (!cursor.at_end() && cursor.peek() != '}') name += static_cast<char>(cursor.take());
    if (!cursor.take_if('}')) cursor.refuse_at(start, "a reference {name} without its '}'");
    for (size_t k = 0; k < definitions_.size(); ++k) {
        // The first definition of that name is used, and it is read under the flags in force at
        // the reference.
        if (definitions_[k].name == name) return definition(static_cast<int>(k), flags, depth + 1);
    }
    cursor.refuse_at(start, "undefined definition {" + name + "}");
}

int PatternParser::dot(Flags flags, Place place) {
    CodeSet set{{0, settings_.utf8 ? kMaxCodePoint : settings_.seven_bit ? 0x7Fu : 0xFFu}};
    CodeSet result;
    for (CodeRange range : normalize(set)) {
        // Cuts the line feed out of the range that holds it: 0..255 becomes 0..9 and 11..255.
        if (!flags.dot_all && range.lo <= '\n' && range.hi >= '\n') {
            if (range.lo < '\n') result.push_back({range.lo, '\n' - 1});
            if (range.hi > '\n') result.push_back({'\n' + 1, range.hi});
        } else {
            result.push_back(range);
        }
    }
    return set_node(result, place, true);
}

int PatternParser::char_node(std::uint32_t code, Flags flags, Place place) {
    CodeSet set{{code, code}};
    if (flags.fold) set = fold_case(set);
    return set_node(set, place, false);
}

// Makes one node from a set of code points. Without utf8 the set must stay within 0..255, the
// range a ByteSet can hold. With utf8, ASCII members go into one byte set and the rest become byte
// sequences: U+0041..U+00FF gives the bytes 41..7F, or C2..C3 followed by 80..BF.
int PatternParser::set_node(CodeSet set, Place place, bool dropped_nul_ok) {
    set = normalize(set);
    // The set is sorted, so byte 0 can only be in its first range. A character written out is
    // refused, while a dot just loses the byte, with one note per parser.
    if (!set.empty() && set.front().lo == 0) {
        if (!dropped_nul_ok) throw Refusal(place, "a NUL byte cannot be matched: a MORV definition cannot name byte 0");
        if (set.front().hi == 0) set.erase(set.begin());
        else set.front().lo = 1;
        if (!nul_noted_) {
            notes_.push_back({place, "byte 0 (NUL) is left out of . and of classes: a MORV definition cannot name it"});
            nul_noted_ = true;
        }
    }
    // Tested after byte 0 is removed, since that can empty the set.
    if (set.empty()) throw Refusal(place, "a class that matches no byte");
    ByteSet single;
    std::vector<int> alternatives;
    for (CodeRange range : set) {
        std::uint32_t top = settings_.utf8 ? std::min<std::uint32_t>(range.hi, 0x7F) : range.hi;
        for (std::uint32_t c = range.lo; c <= top; ++c) single.set(c);
        if (!settings_.utf8 || range.hi < 0x80) continue;
        for (const ByteRangeSequence& sequence : utf8_sequences(std::max<std::uint32_t>(range.lo, 0x80), range.hi)) {
            std::vector<int> items;
            for (ByteRange bytes : sequence) {
                ByteSet members;
                // The counter is an int because a byte-sized one would wrap at 0xFF and never pass
                // a range that ends there.
                for (int b = bytes.first; b <= bytes.second; ++b) members.set(static_cast<size_t>(b));
                items.push_back(pattern_.bytes(members));
            }
            alternatives.push_back(pattern_.seq(std::move(items)));
        }
    }
    // A set with only single bytes leaves one alternative, which alt returns without a wrapper.
    if (single.any()) alternatives.insert(alternatives.begin(), pattern_.bytes(single));
    return pattern_.alt(std::move(alternatives));
}

}  // namespace morv::flex
