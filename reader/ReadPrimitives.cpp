#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

const char kBlank = ' ';

char char_at(const ParseContext& ctx, int position) {
    if (position < 0 || position >= static_cast<int>(ctx.text.size())) return '\0';
    return ctx.text[position];
}

}  // namespace

char next_char(RunState& run, const ParseContext& ctx) {
    char c = char_at(ctx, run.column);
    if (c != '\0') ++run.column;
    return c;
}

char next_nonblank(RunState& run, const ParseContext& ctx) {
    while (char_at(ctx, run.column) == kBlank) ++run.column;
    return next_char(run, ctx);
}

void unread_nonblank(RunState& run, const ParseContext& ctx) {
    unread_char(run);
    while (run.column > 0 && char_at(ctx, run.column) == kBlank) --run.column;
}

void unread_char(RunState& run) {
    if (run.column > 0) --run.column;
}

char peek_nonblank(RunState& run, const ParseContext& ctx) {
    char c = next_nonblank(run, ctx);
    if (c != '\0') unread_nonblank(run, ctx);
    return c;
}

char peek_char(RunState& run, const ParseContext& ctx) {
    char c = next_char(run, ctx);
    if (c != '\0') unread_char(run);
    return c;
}

}  // namespace morv
