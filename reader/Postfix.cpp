#include "reader/Postfix.h"

#include <memory>

#include "reader/ExpressionReader.h"
#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

// X+ becomes X X StarP: the operand's tokens once more (own tokens copied,
// a referenced definition's shared again). With an empty operand (first ==
// last) the token in front of it is copied instead.
void repeat_once_or_more(ParseContext& parse, TokenList::Mark first, TokenList::Mark last) {
    TokenList& tokens = *parse.tokens;
    if (first == last) {
        if (std::unique_ptr<String> before = tokens.copy_last_before(last)) tokens.append(std::move(before));
    } else {
        tokens.append_again(first, last);
    }
    emit_name(parse, token::StarP);
}

// X? becomes LeftP LeftP X RightP OrP EpsiloN RightP; the two "LeftP" go in
// right in front of the operand.
void optional(ParseContext& parse, TokenList::Mark first) {
    TokenList& tokens = *parse.tokens;
    tokens.insert(first, std::make_unique<String>(token::LeftP));
    tokens.insert(first, std::make_unique<String>(token::LeftP));
    emit_name(parse, token::RightP);
    emit_name(parse, token::OrP);
    emit_name(parse, token::EpsiloN);
    emit_name(parse, token::RightP);
}

}  // namespace

void read_postfix(RunState& run, ParseContext& parse, TokenList::Mark first, TokenList::Mark last) {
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
