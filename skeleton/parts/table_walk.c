#ifndef MORV_TEST_PLAIN_WALK
/* Follows the table from at->p in at->state (the token's first byte and the start row, unless a walk that paused for
   input in pieces goes on) as far as it goes. Returns the length of the longest accepted text of at least one byte (0
   for none) and the information word of its row in *accepted (0 for none). Most walks stop in an accepting state;
   only one that does not looks back for an earlier one, so the loop keeps no accepted position. A state that loops
   on itself runs over the bytes that keep it without a table step. */
static MORV_IN_LINE size_t morv_walk(MORV_SELF_ struct morv_cursor *at, morv_cell *accepted)
{
    const morv_cell *table = morv_scan.table;
    const size_t loops = morv_scan.first_loop;
    const unsigned char *classes = morv_scan.classes, *maps = morv_scan.stays;
    const unsigned char *p = at->p;
    unsigned char *end = at->end;
    size_t state = at->state, to;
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
            if (!more) {
                if (!morv_scan.waiting) break;
                morv_pause_walk(MORV_ARG_ (morv_cell)state, walked);
                *accepted = 0;
                return 0;
            }
        }
    }
stopped:
    *accepted = table[state + MORV_INFO];
    if (MORV_ACCEPTING(*accepted) && p > at->token) return (size_t)(p - at->token);
    return morv_walk_back(MORV_ARG_ at->token, p, accepted);
}

#endif
