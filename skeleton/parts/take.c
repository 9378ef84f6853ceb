/* The token that a walk found at token: its length bytes (none for an unexpected byte, for the end of the bytes
   after tokens passed over, or for a walk that waits for more input in pieces) of the rule in info. The token's text
   is NUL-terminated in place; the byte behind it is held aside and put back at the next LEXER, or after an action that
   returns 0. A token past the bound on a token's length ends the input instead. Returns 1 when LEXER returns *value,
   0 when scanning goes on. */
static MORV_IN_LINE int morv_take_token(MORV_SELF_ unsigned char *token, size_t length, morv_cell info, MORV_VALUE *value)
{
    if (MORV_CUT(length)) {
        *value = morv_too_long(MORV_ARG);
        return 1;
    }
    if (length == 0) {
        morv_scan.start = (size_t)(token - morv_scan.buffer);
        /* The walk went on past the bytes handed in so far. */
        if (morv_scan.waiting) {
            *value = morv_no_token(MORV_ARG);
            return 1;
        }
        /* The walk may have passed over tokens up to the end of the input. */
        MORV_TRACE_UNEXPECTED();
#ifdef MORV_UNEXPECTED
        *value = morv_scan.start < morv_scan.fill ? morv_take_unexpected(MORV_ARG) : 0;
        return *value != 0;
#else
        if (morv_scan.start < morv_scan.fill) morv_skip_unexpected(MORV_ARG);
        return 0;
#endif
    }
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    /* The walk tells the tokens that can hold no line feed, and those need no search for one. */
    if (info & MORV_LINE_FEEDS) {
        morv_advance(token, length, &morv_scan.line, &morv_scan.column);
    } else {
        morv_scan.column += length;
    }
    /* A rule whose action does nothing: its token is passed over without its text. */
    if (MORV_QUIET(info)) {
        morv_scan.start = (size_t)(token + length - morv_scan.buffer);
        return 0;
    }
    TRANSIT = (char *)token;
    token += length;
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    morv_scan.length = length;
    morv_scan.held = token;
    morv_scan.held_byte = *token;
    /* Stored last: a byte store may alias every field above. */
    *token = 0;
    MORV_LOCATE(0);
    *value = TRANSITION_ACTION(MORV_ARG_ MORV_RULE(info));
    MORV_TRACE_TOKEN(MORV_RULE(info), *value != 0);
    return *value != 0;
}

