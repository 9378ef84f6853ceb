#ifndef MORV_TEST_PLAIN_WALK
/* Ends a walk that stopped at buffer[stop] after its longest accepted text ended at buffer[last] in row (the start row
   for no text): the pairs it passed behind that text lead nowhere, so they go into the memo. */
static void morv_remember_failure(MORV_SELF_ morv_cell row, size_t last, size_t stop)
{
    while (last < stop) {
        row = MORV_NEXT(row, morv_scan.buffer[last]);
        last++;
        MORV_STEPS(1);
        morv_memo_add(MORV_ARG_ row, morv_scan.moved + last);
    }
}

/* A walk that stopped at stop in a state that does not accept: walks from the token's first byte once more to find its
   longest accepted text, and puts the pairs behind that into the memo. Returns the text's length and its row's
   information word in *accepted (0 for none); leaves the token's position in morv_scan.start. */
MORV_COLD static size_t morv_walk_back(MORV_SELF_ const unsigned char *token, const unsigned char *stop, morv_cell *accepted)
{
    const unsigned char *p = token, *last = token;
    morv_cell state = MORV_START_ROW, row = state;
    *accepted = 0;
    while (p < stop) {
        state = MORV_NEXT(state, *p);
        p++;
        MORV_STEPS(1);
        if (MORV_ACCEPTING(MORV_INFO_OF(state))) {
            last = p;
            row = state;
            *accepted = MORV_INFO_OF(state);
        }
    }
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    morv_remember_failure(MORV_ARG_ row, (size_t)(last - morv_scan.buffer), (size_t)(stop - morv_scan.buffer));
    return (size_t)(last - token);
}

/* The walk while the memo holds pairs, from morv_scan.start: a step for every byte, and a pair in the memo ends the
   walk. Returns the length of the longest accepted text and its row's information word in *accepted, 0 for none. */
MORV_COLD static size_t morv_checked_walk(MORV_SELF_ morv_cell *accepted)
{
    size_t p = morv_scan.start, last = p;
    morv_cell state = MORV_START_ROW, to, row = state;
    *accepted = 0;
    for (;;) {
        while (p < morv_scan.fill) {
            to = MORV_NEXT(state, morv_scan.buffer[p]);
            if (to == MORV_DEAD_ROW) goto stopped;
            p++;
            MORV_STEPS(1);
            state = to;
            if (MORV_ACCEPTING(MORV_INFO_OF(state))) {
                last = p;
                row = state;
                *accepted = MORV_INFO_OF(state);
            } else if (morv_memo_holds(MORV_ARG_ state, morv_scan.moved + p)) {
                goto stopped;
            }
        }
        /* A state without transitions ends the token without waiting for more input. */
        if (!(MORV_INFO_OF(state) & MORV_EXITS)) break;
        if (!morv_refill(MORV_ARG_ &p, &last)) break;
    }
stopped:
    morv_remember_failure(MORV_ARG_ row, last, p);
    return last - morv_scan.start;
}
#endif

