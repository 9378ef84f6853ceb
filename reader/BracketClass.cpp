#include "reader/BracketClass.h"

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

struct NamedEscape {
    char letter;
    char code;
    const char* name;
};

// The escapes that stand for named characters, with their token texts.
const NamedEscape kNamedEscapes[] = {
    {'r', '\r', "CreturN"}, {'f', '\f', "FormfeeD"}, {'n', '\n', "LinefeeD"}, {'t', '\t', "HtaB"}, {'v', '\v', "VtaB"},
};

const NamedEscape* named_escape(char letter) {
    for (const NamedEscape& escape : kNamedEscapes)
        if (escape.letter == letter) return &escape;
    return nullptr;
}

// The character an escaped letter stands for inside brackets.
char escaped_code(char letter) {
    const NamedEscape* escape = named_escape(letter);
    return escape ? escape->code : letter;
}

void emit_member(ParseContext& ctx, char c) {
    if (c == ' ') emit_name(ctx, "SpacE");
    else emit_char(ctx, c);
}

void read_member(RunState& run, ParseContext& ctx) {
    char c = next_char(run, ctx);
    ctx.last_member = c;
    if (c != '\\') {
        emit_member(ctx, c);
        return;
    }
    c = next_char(run, ctx);
    ctx.last_member = escaped_code(c);
    // An escaped blank stays a one-character operand, unlike a plain blank.
    if (const NamedEscape* escape = named_escape(c)) emit_name(ctx, escape->name);
    else emit_char(ctx, c);
}

// After the "-": the upper bound, then one member per code of the range.
void read_range(RunState& run, ParseContext& ctx) {
    char bound = next_char(run, ctx);
    if (bound == '\\') bound = escaped_code(next_char(run, ctx));
    int lower = static_cast<unsigned char>(ctx.last_member);
    int upper = static_cast<unsigned char>(bound);
    for (int k = lower + 1; k <= upper; ++k) {
        emit_name(ctx, "OrP");
        emit_member(ctx, static_cast<char>(k));
    }
}

void read_class(RunState& run, ParseContext& ctx) {
    char c = next_char(run, ctx);
    if (c == '\0' || c == ']') run.report_error("expecting a character");
    // Read a member anyway: an empty class takes its "]" as a member, and
    // a "[" at the end of the text takes itself.
    unread_char(run);
    read_member(run, ctx);
    for (;;) {
        c = peek_char(run, ctx);
        if (c == '\0' || c == ']') return;
        if (c == '-') {
            next_char(run, ctx);
            read_range(run, ctx);
        } else {
            emit_name(ctx, "OrP");
            read_member(run, ctx);
        }
    }
}

}  // namespace

void read_bracket(RunState& run, ParseContext& ctx) {
    emit_name(ctx, "LeftP");
    read_class(run, ctx);
    if (next_char(run, ctx) != ']') run.report_error("Expecting ']'");
    emit_name(ctx, "RightP");
}

}  // namespace morv
