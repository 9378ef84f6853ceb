#ifndef MORV_TEST_PLAIN_WALK
/* Ends a walk that stopped at buffer[stop] after its longest accepted text ended at buffer[last] in row (dead for no
   text): the pairs it passed behind that text lead nowhere, so they go into the memo. */
static void morv_remember_failure(MORV_SELF_ size_t last, size_t stop, morv_cell row)
{
    morv_cell state = row == MORV_DEAD_ROW ? morv_scan.first_row : row;
    while (last < stop) {
        state = morv_scan.table[state + morv_scan.classes[morv_scan.buffer[last]]];
        last++;
        MORV_STEPS(1);
        morv_memo_add(MORV_ARG_ state, morv_scan.moved + last);
    }
}

/* A walk that stopped at stop in a state that does not accept: walks from the token's first byte once more to find its
   longest accepted text, and puts the pairs behind that into the memo. */
MORV_COLD static size_t morv_walk_back(MORV_SELF_ const unsigned char *token, const unsigned char *stop, morv_cell *accepted)
{
    const morv_cell *table = morv_scan.table;
    const unsigned char *p = token, *last = token;
    morv_cell state = morv_scan.first_row, row = MORV_DEAD_ROW;
    *accepted = 0;
    while (p < stop) {
        state = table[state + morv_scan.classes[*p++]];
        MORV_STEPS(1);
        if (MORV_ACCEPTING(table[state + MORV_INFO])) {
            last = p;
            row = state;
            *accepted = table[state + MORV_INFO];
        }
    }
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    morv_remember_failure(MORV_ARG_ (size_t)(last - morv_scan.buffer), (size_t)(stop - morv_scan.buffer), row);
    return (size_t)(last - token);
}

/* Follows the table from at->token, of which at least one byte is there, as far as it goes. Returns the length of the
   longest accepted text of at least one byte (0 for none) and the information word of its row in *accepted (0 for
   none). Most walks stop in an accepting state; only one that does not looks back for an earlier one, so the loop
   keeps no accepted position. A state that loops on itself runs over the bytes that keep it without a table step. */
static size_t morv_walk(MORV_SELF_ struct morv_cursor *at, morv_cell *accepted)
{
    const morv_cell *table = morv_scan.table;
    const size_t loops = morv_scan.first_loop;
    const unsigned char *classes = morv_scan.classes, *maps = morv_scan.stays;
    const unsigned char *p = at->token;
    unsigned char *end = at->end;
    size_t state = morv_scan.first_row, to;
    for (;;) {
        while (p < end) {
            to = table[state + classes[*p]];
            if (to >= loops) {
                const unsigned char *stays, *from;
                morv_cell map;
                if (to == MORV_DEAD_ROW) goto stopped;
                state = to;
                map = table[state + MORV_MAP];
                stays = maps + (map & ~(morv_cell)255);
                *end = (unsigned char)map;
                from = ++p;
                while (stays[*p] == 1) p++;
                MORV_STEPS(p - from + 1);
                if (p < end && stays[*p] == 0) goto stopped;
                continue;
            }
            p++;
            MORV_STEPS(1);
            state = to;
        }
        /* A state without transitions ends the token without waiting for more input. */
        if (!(table[state + MORV_INFO] & MORV_EXITS)) break;
        {
            int more;
            size_t walked = (size_t)(p - at->token);
            morv_scan.start = (size_t)(at->token - morv_scan.buffer);
            more = morv_read_more(MORV_ARG);
            at->token = morv_scan.buffer + morv_scan.start;
            at->end = morv_scan.buffer + morv_scan.fill;
            p = at->token + walked;
            end = at->end;
            if (!more) break;
        }
    }
stopped:
    *accepted = table[state + MORV_INFO];
    if (MORV_ACCEPTING(*accepted) && p > at->token) return (size_t)(p - at->token);
    return morv_walk_back(MORV_ARG_ at->token, p, accepted);
}

/* The walk while the memo holds pairs: a table step for every byte, and a pair in the memo ends the walk. Returns the
   length of the longest accepted text and the information word of its row in *accepted, 0 for none. */
MORV_COLD static size_t morv_checked_walk(MORV_SELF_ morv_cell *accepted)
{
    const morv_cell *table = morv_scan.table, dead = MORV_DEAD_ROW;
    size_t p = morv_scan.start, last = p;
    morv_cell state = morv_scan.first_row, to, row = dead;
    for (;;) {
        while (p < morv_scan.fill) {
            to = table[state + morv_scan.classes[morv_scan.buffer[p]]];
            if (to == dead) goto stopped;
            p++;
            MORV_STEPS(1);
            state = to;
            if (MORV_ACCEPTING(table[state + MORV_INFO])) {
                last = p;
                row = state;
            } else if (morv_memo_holds(MORV_ARG_ state, morv_scan.moved + p)) {
                goto stopped;
            }
        }
        if (!(table[state + MORV_INFO] & MORV_EXITS)) break;
        if (!morv_refill(MORV_ARG_ &p, &last)) break;
    }
stopped:
    *accepted = row == dead ? 0 : table[row + MORV_INFO];
    if (p > last) morv_remember_failure(MORV_ARG_ last, p, row);
    return last - morv_scan.start;
}

#endif

