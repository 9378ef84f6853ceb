/* A walk that paused for input in pieces goes on: the walk over the packed table from where it stopped (0), or the
   walk while the memo holds pairs, which keeps its own place (1). */
MORV_COLD static int morv_resume(MORV_SELF_ struct morv_cursor *at)
{
    if (morv_scan.pause.kind == MORV_PAUSED_CHECKED) return 1;
    at->p = at->token + morv_scan.pause.walked;
    at->state = morv_scan.pause.state;
    morv_scan.pause.kind = MORV_NOT_PAUSED;
    return 0;
}

/* The walk of the next token, from *token, of which at least one byte is there: over the packed table, or step by step
   while the memo holds pairs; or the walk of a token that paused for input in pieces. Returns the length of its longest
   accepted text and the information word of that text's row in *info, 0 for none; moves *token with the buffered
   bytes. */
static size_t morv_token_walk(MORV_SELF_ unsigned char **token, morv_cell *info)
{
    struct morv_cursor at;
    size_t length;
    at.token = *token;
    at.end = morv_scan.buffer + morv_scan.fill;
    at.p = at.token;
    at.state = morv_scan.first_row;
#ifndef MORV_TEST_PLAIN_WALK
    if (morv_scan.pause.kind != MORV_NOT_PAUSED ? morv_resume(MORV_ARG_ &at)
                                                : morv_scan.memo_count > 0 && morv_memo_ahead(MORV_ARG_ at.token)) {
        length = morv_checked_walk(MORV_ARG_ info);
        *token = morv_scan.buffer + morv_scan.start;
        return length;
    }
#else
    if (morv_scan.pause.kind != MORV_NOT_PAUSED) morv_resume(MORV_ARG_ &at);
#endif
    length = morv_walk(MORV_ARG_ &at, info);
    *token = at.token;
    return length;
}


/* Runs token after token until an action returns a value, with the token's position in a local, which is read afresh
   after each action: one that starts the scanner again or calls LEXER moves it. Under --bison-bridge it first keeps
   the parser's pointers. */
MORV_VALUE LEXER(MORV_LEXER_PARAMETERS)
{
    MORV_TAKE_BRIDGE();
    if (morv_scan.buffer == 0) {
        if (!morv_scan.started) INIT_LEXER(MORV_ARG_ 0);
        if (morv_scan.buffer == 0) return morv_input_ended(MORV_ARG);
    }
    for (;;) {
        size_t length;
        morv_cell info = 0;
        unsigned char *token;
        MORV_VALUE value;
        morv_release_text(MORV_ARG);
        if (morv_scan.start == morv_scan.fill && !morv_read_more(MORV_ARG)) return morv_no_token(MORV_ARG);
        token = morv_scan.buffer + morv_scan.start;
        length = morv_token_walk(MORV_ARG_ &token, &info);
        if (morv_take_token(MORV_ARG_ token, length, info, &value)) return value;
    }
}

