#include "reader/Postfix.h"

#include <memory>

#include "reader/ExpressionReader.h"
#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

// X+ becomes X X StarP: copies of the operand's tokens (new Strings with the
// same texts) follow it. With an empty operand (first == last) only `last`
// is copied, which is the token in front of the operand.
void repeat_once_or_more(ParseContext& parse, const String* first, const String* last) {
    StringList& tokens = *parse.tokens;
    tokens.reset();
    if (first) {
        while (String* s = tokens.next())
            if (s == first) break;
    }
    // The cursor stops at `last`, before the first copy appended here.
    while (String* s = tokens.next()) {
        if (s == last) break;
        tokens.append(std::make_unique<String>(*s));
    }
    if (last) tokens.append(std::make_unique<String>(*last));
    emit_name(parse, token::StarP);
}

// X? becomes LeftP LeftP X RightP OrP EpsiloN RightP; the two "LeftP" go in
// right after `first`, found by identity.
void optional(ParseContext& parse, const String* first) {
    StringList& tokens = *parse.tokens;
    String* outer = first ? tokens.insert(std::make_unique<String>(token::LeftP), first, true)
                          : tokens.prepend(std::make_unique<String>(token::LeftP));
    tokens.insert(std::make_unique<String>(token::LeftP), outer, true);
    emit_name(parse, token::RightP);
    emit_name(parse, token::OrP);
    emit_name(parse, token::EpsiloN);
    emit_name(parse, token::RightP);
}

}  // namespace

void read_postfix(RunState& run, ParseContext& parse, const String* first, const String* last) {
    switch (peek_nonblank(run, parse)) {
        case '*':
            next_nonblank(run, parse);
            emit_name(parse, token::StarP);
            break;
        case '+':
            repeat_once_or_more(parse, first, last);
            next_nonblank(run, parse);
            break;
        case '?':
            optional(parse, first);
            next_nonblank(run, parse);
            break;
        default:
            break;
    }
}

}  // namespace morv
