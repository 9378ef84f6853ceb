#include "reader/BracketClass.h"

#include "base/Vocabulary.h"

#include "reader/ExpressionReader.h"
#include "reader/ReadPrimitives.h"

namespace morv {

// note [ranges]
// A range "x-y" adds the codes after the last member read up to y, each
// as its own member; a range does not move that lower bound, so "[a-c-e]"
// gives a b c, then b c d e. Bounds are compared as unsigned bytes, so a
// range may reach the codes 128 to 255. An escaped bound stands for the
// character its escape denotes: after "\t" the lower bound is 9, and an
// upper bound written "\n" is 10 and takes both characters. A bound below
// its lower bound gives an empty range ("[z-a]" is just z).

namespace {

// The character an escaped letter stands for inside brackets.
char escaped_code(char letter) {
    const token::NamedCharacter* named = token::named_escape(letter);
    return named ? static_cast<char>(named->code) : letter;
}

void emit_member(ParseContext& parse, char c) {
    if (c == ' ') emit_name(parse, token::SpacE);
    else emit_char(parse, c);
}

void read_member(RunState& run, ParseContext& parse) {
    char c = next_char(run, parse);
    parse.last_member = c;
    if (c != '\\') {
        emit_member(parse, c);
        return;
    }
    c = next_char(run, parse);
    parse.last_member = escaped_code(c);
    // An escaped blank stays a one-character operand, unlike a plain blank.
    if (const token::NamedCharacter* named = token::named_escape(c)) emit_name(parse, named->name);
    else emit_char(parse, c);
}

// After the "-": the upper bound, then one member per code of the range.
void read_range(RunState& run, ParseContext& parse) {
    char bound = next_char(run, parse);
    if (bound == '\\') bound = escaped_code(next_char(run, parse));
    int lower = static_cast<unsigned char>(parse.last_member);
    int upper = static_cast<unsigned char>(bound);
    for (int k = lower + 1; k <= upper; ++k) {
        emit_name(parse, token::OrP);
        emit_member(parse, static_cast<char>(k));
    }
}

void read_class(RunState& run, ParseContext& parse) {
    char c = next_char(run, parse);
    if (c == '\0' || c == ']') run.report_error("expecting a character");
    // Read a member anyway: an empty class takes its "]" as a member, and
    // a "[" at the end of the text takes itself.
    unread_char(run);
    read_member(run, parse);
    for (;;) {
        c = peek_char(run, parse);
        if (c == '\0' || c == ']') return;
        if (c == '-') {
            next_char(run, parse);
            read_range(run, parse);
        } else {
            emit_name(parse, token::OrP);
            read_member(run, parse);
        }
    }
}

}  // namespace

void read_bracket(RunState& run, ParseContext& parse) {
    emit_name(parse, token::LeftP);
    read_class(run, parse);
    if (next_char(run, parse) != ']') run.report_error("Expecting ']'");
    emit_name(parse, token::RightP);
}

}  // namespace morv
