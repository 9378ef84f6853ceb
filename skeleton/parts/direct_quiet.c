/* A token from token to p of a rule whose action does nothing, which the code passes over without a call: the counts
   move past it (LINE and COLUMN are left to the next token, or to the end of the input, which sets them anew). 0 while
   the memo holds pairs: then the token is taken as any other, and the next walk looks at the memo; so is one that the
   bound or the trace wants to see. */
static MORV_IN_LINE int morv_pass_quiet(MORV_SELF_ const unsigned char *token, const unsigned char *p, morv_cell info)
{
    if (morv_scan.memo_count > 0 || MORV_HAND_BACK((size_t)(p - token))) return 0;
    MORV_STEPS(p - token);
    if (!(info & MORV_LINE_FEEDS)) {
        morv_scan.column += (morv_count)(p - token);
    } else if (p - token == 1) {
        morv_scan.column = *token == '\n' ? 1 : morv_scan.column + 1;
        morv_scan.line += *token == '\n';
    } else {
        morv_advance(token, (size_t)(p - token), &morv_scan.line, &morv_scan.column);
    }
    return 1;
}

/* The walk of one token through a function of the code after the first: the token's first byte, the next byte and
   the end of the bytes read. */
struct morv_walk {
    unsigned char *token, *p, *end;
};

/* Reads more input behind the walk, which the code of state handed back at the end of the bytes read, and moves the
   walk with the bytes; where the input in pieces goes on but has no more bytes yet, the walk pauses in state. */
MORV_COLD static void morv_fill(MORV_SELF_ struct morv_walk *walk, int state)
{
    size_t walked = (size_t)(walk->p - walk->token);
    morv_scan.start = (size_t)(walk->token - morv_scan.buffer);
    if (!morv_read_more(MORV_ARG) && morv_scan.waiting) morv_pause_walk(MORV_ARG_ (morv_cell)state, walked);
    walk->token = morv_scan.buffer + morv_scan.start;
    walk->p = walk->token + walked;
    walk->end = morv_scan.buffer + morv_scan.fill;
}

/* A literal rule taken out of the code of a large automaton: its text, as the code reads it, and the information word
   of its token, looked up after a token of the rule after, whose text it is (the generator's table morv_literals, in
   slots chosen by the hash below). An empty slot has length 0. */
struct morv_literal {
    unsigned length, after;
    const char *text;
    morv_cell info;
};

/* A byte as the code reads it: with fold, the letters a to z as A to Z. */
static MORV_IN_LINE unsigned morv_literal_byte(unsigned c, int fold)
{
    return fold && c - 'a' < 26u ? c - ('a' - 'A') : c;
}

/* The information word of the token of length bytes at token, of the rule in info: that of the literal it is, or info.
   The hash reads the rule, the length and the first and last byte; no literal is longer than longest. */
MORV_MAYBE_UNUSED static morv_cell morv_look_up(const struct morv_literal *literals, unsigned mask, int fold,
                                                size_t longest, const unsigned char *token, size_t length, morv_cell info)
{
    unsigned rule = (unsigned)MORV_RULE(info), hash, at;
    size_t i;
    if (length == 0 || length > longest) return info;
    hash = (rule * 2654435761u ^ (unsigned)length * 2246822519u ^ morv_literal_byte(token[0], fold) * 3266489917u
            ^ morv_literal_byte(token[length - 1], fold) * 668265263u) & 0xffffffffu;
    for (at = (hash ^ hash >> 15) & mask; literals[at].length != 0; at = (at + 1) & mask) {
        const unsigned char *text = (const unsigned char *)literals[at].text;
        if (literals[at].length != length || literals[at].after != rule) continue;
        if (!fold) {
            if (memcmp(text, token, length) == 0) return literals[at].info;
            continue;
        }
        for (i = 0; i < length && morv_literal_byte(token[i], 1) == text[i]; i++) continue;
        if (i == length) return literals[at].info;
    }
    return info;
}

/* The look-up, for MORV_STOPPED, of a scanner whose code has literals taken out. */
#define MORV_LOOK_UP                                                                                                    \
    if (info & MORV_LOOK_UP_RULE)                                                                                       \
    info = morv_look_up(morv_literals, MORV_LITERAL_MASK, MORV_FOLD_LITERALS, MORV_LITERAL_LONGEST, token, length, info)

/* The slow paths, which follow the code. */
MORV_COLD static size_t morv_walk_back(MORV_SELF_ const unsigned char *token, const unsigned char *stop, morv_cell *accepted);
MORV_COLD static size_t morv_checked_walk(MORV_SELF_ morv_cell *accepted);

/* LEXER is the first function of the code: it runs the automaton from the token's first byte, takes the token with its
   longest accepted text, and goes on with the next one until an action returns a value. The macros below are its
   parts outside the states' blocks; they use its locals token (the token's first byte), p (the next byte), end (the
   end of the bytes read), state, info, length and value, and its labels next (the next token), s0 (the start state),
   stop (the code stopped in state), enter (a switch to the block of state) and leave (the walk through the other
   functions). Where the automaton has more states than one function holds, the states of the others are functions
   of their own, which return the state to go on in, or the complement of the state they stopped in. Under GNU C the
   start state chooses its next block by a computed goto through morv_start, the table of the addresses of the blocks;
   elsewhere by a switch. */
#if defined(__GNUC__) && !defined(MORV_NO_COMPUTED_GOTO)
#define MORV_COMPUTED_GOTO 1
#define MORV_AT(label) __extension__ && label
#define MORV_JUMP(to) __extension__({ goto *(to); })
/* The next token starts at p: the start state's jump, taken where the token before it ended (a jump of its own for
   each place, which the processor predicts better). */
#define MORV_NEXT_TOKEN MORV_JUMP(morv_start[*p++])
#else
#define MORV_NEXT_TOKEN goto s0
#endif

#define MORV_LEXER_LOCALS                                                                                              \
    unsigned char *token, *p, *end;                                                                                     \
    morv_cell info;                                                                                                     \
    int state;                                                                                                          \
    size_t length;                                                                                                      \
    MORV_VALUE value

/* Before the first token: under --bison-bridge LEXER keeps the parser's pointers; on a scanner that is not ready to
   walk, one that has not started scans standard input, one without a buffer is at the end of its input, and a walk
   that paused for input in pieces goes on from where it stopped (resume). */
#define MORV_LEXER_START                                                                                               \
    MORV_TAKE_BRIDGE();                                                                                                 \
    if (!morv_scan.ready) {                                                                                             \
        if (morv_scan.buffer == 0) {                                                                                    \
            if (!morv_scan.started) INIT_LEXER(MORV_ARG_ 0);                                                            \
            if (morv_scan.buffer == 0) return morv_input_ended(MORV_ARG);                                               \
        }                                                                                                               \
        morv_scan.ready = 1;                                                                                            \
        if (morv_scan.pause.kind != MORV_NOT_PAUSED) goto resume;                                                       \
    }

/* The next token, from morv_scan.start: the text at hand gets its byte back, more input is read where none is left,
   and while the memo holds pairs ahead the walk looks at them step by step. */
#define MORV_TOKEN_START                                                                                                \
    morv_release_text(MORV_ARG);                                                                                        \
    if (morv_scan.start == morv_scan.fill && !morv_read_more(MORV_ARG)) return morv_no_token(MORV_ARG);                 \
    token = p = morv_scan.buffer + morv_scan.start;                                                                     \
    end = morv_scan.buffer + morv_scan.fill;                                                                            \
    state = 0;                                                                                                          \
    if (morv_scan.memo_count > 0 && morv_memo_ahead(MORV_ARG_ token)) {                                                 \
        length = morv_checked_walk(MORV_ARG_ &info);                                                                    \
        token = morv_scan.buffer + morv_scan.start;                                                                     \
        goto walked;                                                                                                    \
    }

/* Where the code stopped, in state: at the end of the bytes read in a state that goes on, the walk reads more and
   enters the same state again (input in pieces without more bytes yet: LEXER answers MORV_MORE_INPUT, and resume
   goes on from there at the next call); a token of a rule whose action does nothing is passed over, and the walk goes
   on with the next token; an accepted text is the token (after look_up, a look-up among the literals taken out of the
   code, or nothing); a walk that stopped where no text was accepted walks back. */
#define MORV_STOPPED(look_up)                                                                                           \
    info = morv_state_info[state];                                                                                      \
    if (p == end && (info & MORV_EXITS)) {                                                                              \
        struct morv_walk walk;                                                                                          \
        walk.token = token;                                                                                             \
        walk.p = p;                                                                                                     \
        morv_fill(MORV_ARG_ &walk, state);                                                                              \
        token = walk.token;                                                                                             \
        p = walk.p;                                                                                                     \
        end = walk.end;                                                                                                 \
        if (p < end) goto enter;                                                                                        \
        if (morv_scan.waiting) return morv_no_token(MORV_ARG);                                                          \
    }                                                                                                                   \
    if (MORV_ACCEPTING(info) && p != token) {                                                                           \
        if (MORV_QUIET(info) && morv_pass_quiet(MORV_ARG_ token, p, info)) {                                            \
            token = p;                                                                                                  \
            goto s0;                                                                                                    \
        }                                                                                                               \
        MORV_STEPS(p - token);                                                                                          \
        length = (size_t)(p - token);                                                                                   \
    } else {                                                                                                            \
        MORV_STEPS(p - token);                                                                                          \
        length = morv_walk_back(MORV_ARG_ token, p, &info);                                                             \
    }                                                                                                                   \
walked:                                                                                                                 \
    look_up;                                                                                                            \
    if (morv_take_token(MORV_ARG_ token, length, info, &value)) return value;                                           \
    goto next;                                                                                                          \
resume:                                                                                                                 \
    morv_release_text(MORV_ARG);                                                                                        \
    token = morv_scan.buffer + morv_scan.start;                                                                         \
    end = morv_scan.buffer + morv_scan.fill;                                                                            \
    if (morv_scan.pause.kind == MORV_PAUSED_CHECKED) {                                                                  \
        length = morv_checked_walk(MORV_ARG_ &info);                                                                    \
        token = morv_scan.buffer + morv_scan.start;                                                                     \
        goto walked;                                                                                                    \
    }                                                                                                                   \
    p = token + morv_scan.pause.walked;                                                                                 \
    state = (int)morv_scan.pause.state;                                                                                 \
    morv_scan.pause.kind = MORV_NOT_PAUSED;                                                                             \
    if (p < end) goto enter;                                                                                            \
    goto stop

/* The walk through the functions after the first, from state on, until one of them stops or hands back a state of the
   first function. */
#define MORV_LEAVE                                                                                                      \
    for (;;) {                                                                                                          \
        struct morv_walk walk;                                                                                          \
        walk.token = token;                                                                                             \
        walk.p = p;                                                                                                     \
        walk.end = end;                                                                                                 \
        state = morv_code[state / MORV_CHUNK](MORV_ARG_ &walk, state);                                                  \
        p = walk.p;                                                                                                     \
        if (state < 0) {                                                                                                \
            state = ~state;                                                                                             \
            goto stop;                                                                                                  \
        }                                                                                                               \
        if (state < MORV_CHUNK) goto enter;                                                                             \
    }

/* The automaton's code follows: the information word of each state, the step tables of the slow paths, the maps of
   the tests and the functions of the states' code (the generator puts them in the place of the next line). Every
   function takes the instance under --reentrant, as they are called through one table, and some have no use for it. */
#ifdef MORV_REENTRANT
#undef MORV_SELF_
#define MORV_SELF_ MORV_MAYBE_UNUSED LEXER_STATE *morv_self,
#endif
#include MORV_AUTOMATON_CODE
#ifdef MORV_REENTRANT
#undef MORV_SELF_
#define MORV_SELF_ LEXER_STATE *morv_self,
#endif
