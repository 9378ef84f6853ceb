/* Line and column where the scanner starts; a test may start them near the largest int. */
#ifndef MORV_TEST_LINE_START
#define MORV_TEST_LINE_START 1
#endif
#ifndef MORV_TEST_COLUMN_START
#define MORV_TEST_COLUMN_START 1
#endif

/* With MORV_TEST_STEPS defined the scanner counts the bytes it follows through the table, for tests of its cost. */
#ifdef MORV_TEST_STEPS
#define MORV_STEPS(count) (morv_scan.steps += (count))
#else
#define MORV_STEPS(count) ((void)(count))
#endif

/* LINE and COLUMN are static in the generated file; morv_lineN and morv_columnN (N the version number) give their values */
/* to other files, such as those that include the header of --header-file. */
#define MORV_JOIN_NAME(a, b) a##b
#define MORV_NAME(a, b) MORV_JOIN_NAME(a, b)
#define MORV_LINE_OF MORV_NAME(morv_, LINE)
#define MORV_COLUMN_OF MORV_NAME(morv_, COLUMN)

/* What LEXER and the actions return: a token code under --token-codes, else a text (const under --warning-free). */
#ifndef MORV_VALUE
#if defined(MORV_TOKEN_CODES)
#define MORV_VALUE int
#elif defined(MORV_WARNING_FREE)
#define MORV_VALUE const char *
#else
#define MORV_VALUE char *
#endif
#endif

/* The token at hand, as morv_transitN returns it. The header of --header-file holds the same definition. */
#ifndef MORV_TOKEN_DEFINED
#define MORV_TOKEN_DEFINED 1
struct morv_token {
    char *text;
    size_t length;
    int line, column, end_line, end_column, failed;
};
#endif

/* The names of the token at hand and of the input functions, the same in every mode; under --reentrant the generated */
/* text before the actions defines them over the instance morv_self. The header of --header-file holds the same lines. */
#ifndef MORV_SHORT_NAMES
#define MORV_SHORT_NAMES 1
#define MORV_TRANSIT_OF MORV_NAME(morv_, TRANSIT)
#define TRANSIT_LENGTH (MORV_TRANSIT_OF()->length)
#define END_LINE (MORV_TRANSIT_OF()->end_line)
#define END_COLUMN (MORV_TRANSIT_OF()->end_column)
#define INPUT_FAILED (MORV_TRANSIT_OF()->failed)
#define INIT_LEXER_BYTES MORV_NAME(morv_bytes_, INIT_LEXER)
#define INIT_LEXER_IN_PLACE MORV_NAME(morv_in_place_, INIT_LEXER)
#endif

/* The names of input in pieces, the same in every mode; the header of --header-file holds the same lines. LEXER */
/* answers MORV_MORE_INPUT where the next token may go on past the bytes handed in: -1 under --token-codes (0 is the */
/* end of the input), else the address of a text of the scanner's own, "more input needed", which no action returns; */
/* the header section may choose another value. */
#ifndef MORV_PIECE_NAMES
#define MORV_PIECE_NAMES 1
#define INIT_LEXER_PIECES MORV_NAME(morv_pieces_, INIT_LEXER)
#define FEED_LEXER MORV_NAME(morv_feed_, INIT_LEXER)
#define FEED_LEXER_END MORV_NAME(morv_feed_end_, INIT_LEXER)
#endif
#ifndef MORV_TOKEN_CODES
#define MORV_MORE_TEXT MORV_NAME(morv_more_, INIT_LEXER)
#endif
#ifndef MORV_MORE_INPUT
#ifdef MORV_TOKEN_CODES
#define MORV_MORE_INPUT (-1)
#else
#define MORV_MORE_INPUT ((MORV_VALUE)MORV_MORE_TEXT)
#endif
#endif

/* Under --reentrant every function of the scanner takes its instance, morv_self, first, and morv_scan stands for it; */
/* otherwise the one scanner of the file is the static morv_scan. */
#ifdef MORV_REENTRANT
#define MORV_SELF_ LEXER_STATE *morv_self,
#define MORV_SELF LEXER_STATE *morv_self
#define MORV_ARG_ morv_self,
#define MORV_ARG morv_self
#define morv_scan (*morv_self)
#define MORV_SCANNER LEXER_STATE
#define MORV_EMPTY morv_scan.empty
#else
#define MORV_SELF_
#define MORV_SELF void
#define MORV_ARG_
#define MORV_ARG
#define MORV_SCANNER struct morv_scanner
#define MORV_EMPTY morv_empty
#endif

/* LEXER's parameters: the instance under --reentrant; under --bison-bridge first the pointers to the parser's value */
/* and location, which LEXER keeps for the actions (VALUE) and the location (MORV_LOCATION), as a pure parser calls it. */
#ifdef MORV_BISON_BRIDGE
#ifdef MORV_REENTRANT
#define MORV_LEXER_PARAMETERS MORV_STYPE *morv_value, MORV_LTYPE *morv_location, LEXER_STATE *morv_self
#else
#define MORV_LEXER_PARAMETERS MORV_STYPE *morv_value, MORV_LTYPE *morv_location
#endif
#define MORV_TAKE_BRIDGE() (MORV_BRIDGE.value = morv_value, MORV_BRIDGE.location = morv_location)
#else
#define MORV_LEXER_PARAMETERS MORV_SELF
#define MORV_TAKE_BRIDGE() ((void)0)
#endif

/* The bound on a token's length, compiled in when MORV_MAX_TOKEN is defined: MORV_MAX_TOKEN bytes, and under */
/* --reentrant what SET_TOKEN_LIMIT gave the instance (MORV_MAX_TOKEN at first; -1 for none); no bound and no check */
/* without it. A token that would pass it ends the input with INPUT_FAILED MORV_TOO_LONG, so the buffer and the memo */
/* never hold more than about that many bytes of one token. */
#define MORV_TOO_LONG 2
#ifdef MORV_MAX_TOKEN
#define MORV_LIMITED 1
#ifdef MORV_REENTRANT
#define MORV_LIMIT morv_scan.limit
#else
#define MORV_LIMIT ((size_t)(MORV_MAX_TOKEN))
#endif
#endif
#ifdef MORV_LIMITED
/* One compare per token: cut is the bound plus 1, and 0 once the bound has stopped the reading, so that the token the
   walk ends with then is cut too, whatever its length. */
#define MORV_CUT_AT(limit) ((limit) < (size_t)-1 ? (limit) + 1 : (limit))
#define MORV_PAST_LIMIT(length) ((length) >= morv_scan.cut)
#else
#define MORV_PAST_LIMIT(length) 0
#endif

/* The scanner's functions and its text keep C linkage when this file is compiled as C++. */
#ifdef __cplusplus
extern "C" {
#endif
int INIT_LEXER(MORV_SELF_ FILE *input);
int INIT_LEXER_BYTES(MORV_SELF_ const char *bytes, size_t length);
int INIT_LEXER_IN_PLACE(MORV_SELF_ char *bytes, size_t length);
int INIT_LEXER_PIECES(MORV_SELF);
int FEED_LEXER(MORV_SELF_ const char *bytes, size_t length);
int FEED_LEXER_END(MORV_SELF);
#ifdef MORV_MORE_TEXT
extern const char MORV_MORE_TEXT[];
#endif
MORV_VALUE LEXER(MORV_LEXER_PARAMETERS);
const struct morv_token *MORV_TRANSIT_OF(MORV_SELF);
#ifdef MORV_REENTRANT
LEXER_STATE *CREATE_LEXER(void);
void DESTROY_LEXER(LEXER_STATE *scanner);
#ifdef MORV_LIMITED
void SET_TOKEN_LIMIT(LEXER_STATE *scanner, size_t limit);
#endif
#else
extern char *TRANSIT;
int MORV_LINE_OF(void);
int MORV_COLUMN_OF(void);
#endif
#ifdef __cplusplus
}
#endif

#ifndef MORV_REENTRANT
char *TRANSIT;
#endif

/* Functions off the path of an ordinary token stay out of line, so that the walk keeps its values in registers. */
/* A function on that path that is called from one place goes in line. */
#if defined(__GNUC__)
#define MORV_COLD __attribute__((noinline, cold))
#define MORV_IN_LINE __inline__ __attribute__((always_inline))
#define MORV_MAYBE_UNUSED __attribute__((unused))
#else
#define MORV_COLD
#define MORV_IN_LINE
#define MORV_MAYBE_UNUSED
#endif

/* Lines and columns are counted in a wider type than int; LINE and COLUMN stop at the largest int. */
typedef unsigned long long morv_count;

