/* The walk of the next token, from *token, of which at least one byte is there: over the packed table, or step by step
   while the memo holds pairs. Returns the length of its longest accepted text and the information word of that text's
   row in *info, 0 for none; moves *token with the buffered bytes. */
static size_t morv_token_walk(MORV_SELF_ unsigned char **token, morv_cell *info)
{
    struct morv_cursor at;
    size_t length;
    at.token = *token;
    at.end = morv_scan.buffer + morv_scan.fill;
#ifndef MORV_TEST_PLAIN_WALK
    if (morv_scan.memo_count > 0 && morv_memo_ahead(MORV_ARG_ at.token)) {
        length = morv_checked_walk(MORV_ARG_ info);
        *token = morv_scan.buffer + morv_scan.start;
        return length;
    }
#endif
    length = morv_walk(MORV_ARG_ &at, info);
    *token = at.token;
    return length;
}

/* What a walk found: the length of its longest accepted text and the information word of that text's row. */
struct morv_found {
    size_t length;
    morv_cell info;
};

/* The walk that paused for input in pieces goes on from the token's first byte at morv_scan.start (which the bytes
   handed in since have not moved): as the checked walk, from where it stopped; under the plain walk of the tests,
   from the token's first byte again. */
MORV_COLD static struct morv_found morv_resume(MORV_SELF)
{
    struct morv_found found;
    found.info = 0;
    morv_release_text(MORV_ARG);
#ifdef MORV_TEST_PLAIN_WALK
    {
        struct morv_cursor at;
        at.token = morv_scan.buffer + morv_scan.start;
        at.end = morv_scan.buffer + morv_scan.fill;
        morv_scan.pause.kind = MORV_NOT_PAUSED;
        found.length = morv_walk(MORV_ARG_ &at, &found.info);
    }
#else
    found.length = morv_checked_walk(MORV_ARG_ &found.info);
#endif
    return found;
}

/* Runs token after token until an action returns a value, with the token's position in a local, which is read afresh
   after each action: one that starts the scanner again or calls LEXER moves it. Under --bison-bridge it first keeps
   the parser's pointers. A scanner that is not ready to walk, when it has not started, scans standard input; without
   a buffer it is at the end of its input; and a walk that paused for input in pieces goes on. */
MORV_VALUE LEXER(MORV_LEXER_PARAMETERS)
{
    size_t length;
    morv_cell info;
    unsigned char *token;
    MORV_VALUE value;
    MORV_TAKE_BRIDGE();
    if (!morv_scan.ready) {
        if (morv_scan.buffer == 0) {
            if (!morv_scan.started) INIT_LEXER(MORV_ARG_ 0);
            if (morv_scan.buffer == 0) return morv_input_ended(MORV_ARG);
        }
        morv_scan.ready = 1;
        if (morv_scan.pause.kind != MORV_NOT_PAUSED) {
            struct morv_found found = morv_resume(MORV_ARG);
            token = morv_scan.buffer + morv_scan.start;
            length = found.length;
            info = found.info;
            goto take;
        }
    }
    for (;;) {
        info = 0;
        morv_release_text(MORV_ARG);
        if (morv_scan.start == morv_scan.fill && !morv_read_more(MORV_ARG)) return morv_no_token(MORV_ARG);
        token = morv_scan.buffer + morv_scan.start;
        length = morv_token_walk(MORV_ARG_ &token, &info);
    take:
        if (morv_take_token(MORV_ARG_ token, length, info, &value)) return value;
    }
}

