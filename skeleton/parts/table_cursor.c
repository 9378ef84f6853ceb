/* The bytes a walk reads: its token's first byte and the end of the bytes read, both moved when a refill moves them. */
struct morv_cursor {
    unsigned char *token, *end;
};

#ifdef MORV_TEST_PLAIN_WALK
/* Follows the direct table from buffer[start], of which at least one byte is there, as far as it goes. Returns the
   rule of the longest accepted text of at least one byte (0 for none) and its length in *length. */
static int morv_plain_walk(MORV_SELF_ size_t *length)
{
    const morv_state *next = morv_scan.next;
    const int *accept = morv_scan.accept;
    const unsigned char *text = morv_scan.buffer + morv_scan.start;
    size_t avail = morv_scan.fill - morv_scan.start, n = 0, matched = 0;
    const morv_state *row = next;
    morv_state state = 0;
    int rule = 0;
    for (;;) {
        while (n < avail) {
            morv_state to = row[text[n]];
            if (to == MORV_DEAD) {
                *length = matched;
                return rule;
            }
            state = to;
            row = next + (size_t)to * 256;
            n++;
            if (accept[to] != 0) {
                rule = accept[to];
                matched = n;
            }
        }
        /* A state without transitions ends the token without waiting for more input. */
        if (!morv_scan.exits[state]) break;
        if (!morv_read_more(MORV_ARG)) {
            /* Input in pieces that goes on: this walk starts from the token's first byte again once more bytes came. */
            if (morv_scan.waiting) {
                morv_pause_walk(MORV_ARG_ 0, 0);
                matched = 0;
                rule = 0;
            }
            break;
        }
        text = morv_scan.buffer + morv_scan.start;
        avail = morv_scan.fill - morv_scan.start;
    }
    *length = matched;
    return rule;
}

/* The plain walk in the place of the walk over the packed table. */
static size_t morv_walk(MORV_SELF_ struct morv_cursor *at, morv_cell *accepted)
{
    size_t length;
    morv_scan.start = (size_t)(at->token - morv_scan.buffer);
    *accepted = (morv_cell)morv_plain_walk(MORV_ARG_ &length) << 2 | MORV_LINE_FEEDS;
    at->token = morv_scan.buffer + morv_scan.start;
    at->end = morv_scan.buffer + morv_scan.fill;
    return length;
}
#endif

