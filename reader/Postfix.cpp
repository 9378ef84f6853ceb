#include "reader/Postfix.h"

#include <memory>

#include "reader/ExpressionReader.h"
#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

// X+ becomes X X StarP: copies of the operand's tokens (new Strings with the
// same texts) follow it. With an empty operand (first == last) only `last`
// is copied, which is the token in front of the operand.
void repeat_once_or_more(ParseContext& ctx, const String* first, const String* last) {
    StringList& tokens = *ctx.tokens;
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
    emit_name(ctx, "StarP");
}

// X? becomes LeftP LeftP X RightP OrP EpsiloN RightP; the two "LeftP" go in
// right after `first`, found by identity.
void optional(ParseContext& ctx, const String* first) {
    StringList& tokens = *ctx.tokens;
    String* outer = first ? tokens.insert(std::make_unique<String>("LeftP"), first, true)
                          : tokens.prepend(std::make_unique<String>("LeftP"));
    tokens.insert(std::make_unique<String>("LeftP"), outer, true);
    emit_name(ctx, "RightP");
    emit_name(ctx, "OrP");
    emit_name(ctx, "EpsiloN");
    emit_name(ctx, "RightP");
}

}  // namespace

void read_postfix(RunState& run, ParseContext& ctx, const String* first, const String* last) {
    switch (peek_nonblank(run, ctx)) {
        case '*':
            next_nonblank(run, ctx);
            emit_name(ctx, "StarP");
            break;
        case '+':
            repeat_once_or_more(ctx, first, last);
            next_nonblank(run, ctx);
            break;
        case '?':
            optional(ctx, first);
            next_nonblank(run, ctx);
            break;
        default:
            break;
    }
}

}  // namespace morv
