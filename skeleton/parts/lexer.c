/* Runs token after token until an action returns a value, with the token's position in a local, which is read afresh
   after each action: one that starts the scanner again or calls LEXER moves it. The token's text is NUL-terminated in
   place; the byte behind it is held aside and put back after an action that returns 0. */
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
        if (morv_scan.start == morv_scan.fill && !morv_read_more(MORV_ARG)) return morv_input_ended(MORV_ARG);
        token = morv_scan.buffer + morv_scan.start;
        length = morv_token_walk(MORV_ARG_ &token, &info);
        if (MORV_CUT(length)) return morv_too_long(MORV_ARG);
        if (length == 0) {
            morv_scan.start = (size_t)(token - morv_scan.buffer);
            /* The walk may have passed over tokens up to the end of the input. */
            MORV_TRACE_UNEXPECTED();
#ifdef MORV_UNEXPECTED
            value = morv_scan.start < morv_scan.fill ? morv_take_unexpected(MORV_ARG) : 0;
            if (value != 0) return value;
#else
            if (morv_scan.start < morv_scan.fill) morv_skip_unexpected(MORV_ARG);
#endif
            continue;
        }
        LINE = morv_int(morv_scan.line);
        COLUMN = morv_int(morv_scan.column);
        /* The walk tells the tokens that can hold no line feed, and those need no search for one. */
        if (info & MORV_LINE_FEEDS) {
            morv_advance(token, length, &morv_scan.line, &morv_scan.column);
        } else {
            morv_scan.column += length;
        }
        /* A rule whose action is empty returns nothing: its token is passed over without its text. */
        if (MORV_QUIET(info)) {
            morv_scan.start = (size_t)(token + length - morv_scan.buffer);
            continue;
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
        value = TRANSITION_ACTION(MORV_ARG_ MORV_RULE(info));
        MORV_TRACE_TOKEN(MORV_RULE(info), value != 0);
        if (value != 0) return value;
    }
}

