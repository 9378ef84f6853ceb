/* A token that would pass the longest token allowed ends the input, whatever the rules would make of it: the message, */
/* INPUT_FAILED MORV_TOO_LONG, and the token at hand the empty text at the token's first byte. */
#ifdef MORV_LIMITED
#define MORV_CUT(length) MORV_PAST_LIMIT(length)
MORV_COLD static MORV_VALUE morv_too_long(MORV_SELF)
{
    fprintf(stderr, "%d:%d: token longer than %lu bytes\n", morv_int(morv_scan.line), morv_int(morv_scan.column),
            (unsigned long)MORV_LIMIT);
    morv_scan.ended = 1;
    morv_scan.failed = MORV_TOO_LONG;
    morv_scan.start = morv_scan.fill;
    return morv_input_ended(MORV_ARG);
}
#else
#define MORV_CUT(length) 0
#define morv_too_long(self) 0
#endif

#if defined(MORV_REENTRANT) && defined(MORV_LIMITED)
/* The longest token the instance takes from now on; (size_t)-1 for no bound. */
void SET_TOKEN_LIMIT(LEXER_STATE *morv_self, size_t limit)
{
    morv_scan.limit = limit;
    /* Before the first INIT_LEXER, and once the bound has stopped the reading, INIT_LEXER sets the cut. */
    if (morv_scan.cut != 0) morv_scan.cut = MORV_CUT_AT(limit);
}
#endif
