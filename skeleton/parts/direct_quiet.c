/* A token from token to p of a rule whose action is empty, which the code passes over without returning: its position
   goes to LINE and COLUMN, as for every token, and the counts move past it. 0 while the memo holds pairs: then the
   token goes back to LEXER, whose walks look at the memo. */
static int morv_pass_quiet(MORV_SELF_ const unsigned char *token, const unsigned char *p, morv_cell info)
{
    if (morv_scan.memo_count > 0) return 0;
    MORV_STEPS(p - token);
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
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

/* The first function of the code goes in line in morv_match, which calls it once: a token that ends in its states
   costs no call. */
#if defined(__GNUC__)
#define MORV_IN_LINE __inline__ __attribute__((always_inline))
#else
#define MORV_IN_LINE
#endif

/* The walk of one token through the code: the token's first byte, the next byte, the end of the bytes read and, once
   the token is accepted, its state's information word. */
struct morv_walk {
    const unsigned char *token, *p, *end;
    morv_cell info;
};

/* The automaton's code follows: the information word of each state, the range tables of the slow paths, the maps of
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
