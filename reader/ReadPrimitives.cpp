/*
 * Reads the expression text through one shared cursor, run.column. The peeks are a read followed
 * by its matching unread, so they move the cursor and put it back.
 */
#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

const char kBlank = ' ';

char char_at(const ParseContext& parse, int position) {
    if (position < 0 || position >= static_cast<int>(parse.text.size())) return '\0';
    return parse.text[position];
}

}  // namespace

char next_char(RunState& run, const ParseContext& parse) {
    char c = char_at(parse, run.column);
    if (c != '\0') ++run.column;
    return c;
}

char next_nonblank(RunState& run, const ParseContext& parse) {
    while (char_at(parse, run.column) == kBlank) ++run.column;
    return next_char(run, parse);
}

void unread_nonblank(RunState& run, const ParseContext& parse) {
    unread_char(run);
    while (run.column > 0 && char_at(parse, run.column) == kBlank) --run.column;
}

void unread_char(RunState& run) {
    if (run.column > 0) --run.column;
}

// Skipped blanks stay consumed: with two blanks before an "a", column 0 becomes 2, not 0 again.
// NUL never advanced the column, so unreading it would step back onto an earlier character.
char peek_nonblank(RunState& run, const ParseContext& parse) {
    char c = next_nonblank(run, parse);
    if (c != '\0') unread_nonblank(run, parse);
    return c;
}

char peek_char(RunState& run, const ParseContext& parse) {
    char c = next_char(run, parse);
    if (c != '\0') unread_char(run);
    return c;
}

}  // namespace morv
