// How the scanner bodies are made. Both are joined from the same parts, in the order cmake/SkeletonParts.cmake
// lists: a part named table_* goes into the table scanner only (transit.gen), one named direct_* into the scanner of
// direct code only (direct.gen), and the shared parts (head, head_rest, failed: the memo's pair, pause: a walk that
// waits for input in pieces, scanner_open, fields, input, memo, slow_path, finish, bound: the bound on a token's
// length, trace: the trace of MORV_TRACE, take, init, pieces: input in pieces, tail) into both. What the shared
// parts expect of each body:
//  - before failed: morv_cell, the type of a state as the memo names it, and MORV_DEAD_ROW, its largest value, for
//    no state; the information word of a state: MORV_EXITS (the state has a transition), MORV_LINE_FEEDS (a text
//    that ends in it may hold a line feed), MORV_ACCEPTING(info), MORV_RULE(info) and MORV_QUIET(info) (the rule's
//    action does nothing, so its token needs no call);
//  - for slow_path: MORV_START_ROW (the start state), MORV_NEXT(row, byte) (the state that row reaches on byte,
//    MORV_DEAD_ROW for none) and MORV_INFO_OF(row) (its information word), over names given before slow_path;
//  - between scanner_open and fields: the body's own fields of the scanner, if any;
//  - before init: morv_prepare(MORV_SELF), run by every INIT_LEXER (0, or -1 after its message), and under
//    MORV_REENTRANT morv_free_tables(MORV_SELF), run when an instance goes;
//  - LEXER, which walks each token from morv_scan.start (while the memo holds pairs ahead, morv_memo_ahead, through
//    morv_checked_walk; where no text was accepted, through morv_walk_back) and hands it to morv_take_token: the
//    table scanner's in table_lexer, that of direct code as the first function of the generated code (direct_quiet).
//    At its entry LEXER tests morv_scan.ready, which is 0 before the start, without a buffer, and while a walk waits
//    for input in pieces; it then goes on with the walk that morv_scan.pause keeps (morv_pause_walk and
//    morv_pause_checked store it; a walk that meets the end of the bytes while morv_scan.waiting says so pauses).
// The shared parts give each body the input (morv_read_more), the memo, the slow path, the line counts, the messages
// and the taking of a token (morv_take_token: the bound, the token at hand, the action, the trace, the unexpected byte),
// and MORV_HAND_BACK(length) (after trace): whether a token of a rule whose action does nothing goes to
// morv_take_token instead of being passed over in the walk (the bound and the trace want to see it).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <limits.h>

#if defined(__unix__) || defined(__unix) || (defined(__APPLE__) && defined(__MACH__))
#include <unistd.h>
#define MORV_POSIX_READ 1
#ifndef __cplusplus
/* A header section that included <stdio.h> under -std=c99 leaves fileno undeclared. */
int (fileno)(FILE *stream);
#endif
#endif

/* Bytes asked for by one read; the buffer starts at this size and doubles for longer tokens. */
#ifndef MORV_BLOCK
#define MORV_BLOCK 65536
#endif
/* One read never asks for more than this, whatever the buffer size. */
#define MORV_READ_MAX 1073741824

