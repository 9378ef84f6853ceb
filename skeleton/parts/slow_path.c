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

/* Where a walk step by step from a token's first byte stands: its state, and the end of its longest accepted text, that
   text's row and the row's information word (the token's first byte, the start row and 0 for none). */
struct morv_stand {
    morv_cell state, row, accepted;
    const unsigned char *last;
};

/* Walks step by step from the token's first byte at token to stop. */
static struct morv_stand morv_walk_to(MORV_SELF_ const unsigned char *token, const unsigned char *stop)
{
    struct morv_stand at;
#ifdef MORV_REENTRANT
    (void)morv_self; /* direct code steps through constant tables */
#endif
    at.state = at.row = MORV_START_ROW;
    at.accepted = 0;
    at.last = token;
    while (token < stop) {
        at.state = MORV_NEXT(at.state, *token);
        token++;
        MORV_STEPS(1);
        if (MORV_ACCEPTING(MORV_INFO_OF(at.state))) {
            at.last = token;
            at.row = at.state;
            at.accepted = MORV_INFO_OF(at.state);
        }
    }
    return at;
}

/* A walk that stopped at stop in a state that does not accept: walks from the token's first byte once more to find its
   longest accepted text, and puts the pairs behind that into the memo. Returns the text's length and its row's
   information word in *accepted (0 for none); leaves the token's position in morv_scan.start. */
MORV_COLD static size_t morv_walk_back(MORV_SELF_ const unsigned char *token, const unsigned char *stop, morv_cell *accepted)
{
    struct morv_stand at = morv_walk_to(MORV_ARG_ token, stop);
    *accepted = at.accepted;
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    morv_remember_failure(MORV_ARG_ at.row, (size_t)(at.last - morv_scan.buffer), (size_t)(stop - morv_scan.buffer));
    return (size_t)(at.last - token);
}

/* The checked walk below met the end of the bytes handed in while the input in pieces goes on, at buffer[p] in state,
   with its longest accepted text so far ending at buffer[last] in row: it stops there, to go on at the next LEXER. */
static size_t morv_pause_checked(MORV_SELF_ morv_cell state, size_t p, size_t last, morv_cell row, morv_cell *accepted)
{
    morv_pause_walk(MORV_ARG_ state, p - morv_scan.start);
    morv_scan.pause.kind = MORV_PAUSED_CHECKED;
    morv_scan.pause.last = last - morv_scan.start;
    morv_scan.pause.row = row;
    morv_scan.pause.accepted = *accepted;
    *accepted = 0;
    return 0;
}

/* The walk while the memo holds pairs, from morv_scan.start, or from where it paused for input in pieces: a step for
   every byte, and a pair in the memo ends the walk. Returns the length of the longest accepted text and its row's
   information word in *accepted, 0 for none (also when it pauses). */
MORV_COLD static size_t morv_checked_walk(MORV_SELF_ morv_cell *accepted)
{
    size_t p = morv_scan.start, last = p;
    morv_cell state = MORV_START_ROW, to, row = state;
    *accepted = 0;
    if (morv_scan.pause.kind == MORV_PAUSED_CHECKED) {
        p += morv_scan.pause.walked;
        last += morv_scan.pause.last;
        state = morv_scan.pause.state;
        row = morv_scan.pause.row;
        *accepted = morv_scan.pause.accepted;
        morv_scan.pause.kind = MORV_NOT_PAUSED;
    }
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
        if (!morv_refill(MORV_ARG_ &p, &last)) {
            if (morv_scan.waiting) return morv_pause_checked(MORV_ARG_ state, p, last, row, accepted);
            break;
        }
    }
stopped:
    morv_remember_failure(MORV_ARG_ row, last, p);
    return last - morv_scan.start;
}
#endif

