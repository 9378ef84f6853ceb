#ifndef MORV_TEST_PLAIN_WALK
/* The walk over the packed table met the end of the bytes handed in at p while the input in pieces goes on: it goes
   on at the next LEXER as the checked walk, step by step, which keeps the longest accepted text so far; walking the
   token's bytes up to p once more finds it (once: the checked walk keeps its own place when it pauses again). Gives
   0, the length of no token. */
MORV_COLD static size_t morv_pause_walk_over(MORV_SELF_ const unsigned char *token, const unsigned char *p)
{
    struct morv_stand at = morv_walk_to(MORV_ARG_ token, p);
    return morv_pause_checked(MORV_ARG_ at.state, (size_t)(p - morv_scan.buffer), (size_t)(at.last - morv_scan.buffer),
                              at.row, &at.accepted);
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
            if (!more) {
                if (!morv_scan.waiting) break;
                *accepted = 0;
                return morv_pause_walk_over(MORV_ARG_ at->token, p);
            }
        }
    }
stopped:
    *accepted = table[state + MORV_INFO];
    if (MORV_ACCEPTING(*accepted) && p > at->token) return (size_t)(p - at->token);
    return morv_walk_back(MORV_ARG_ at->token, p, accepted);
}

#endif
