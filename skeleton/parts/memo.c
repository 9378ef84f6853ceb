/* Forgets every pair at once: scanning has passed all of them. */
static void morv_memo_clear(MORV_SELF)
{
    morv_scan.memo_count = 0;
    morv_scan.memo_reach = 0;
    morv_scan.memo_span = 0;
    if (morv_scan.memo_hashed == 0) return;
    morv_scan.memo_hashed = 0;
    if (++morv_scan.memo_generation == 0) {
        if (morv_scan.memo_size > 0) memset(morv_scan.memo, 0, morv_scan.memo_size * sizeof *morv_scan.memo);
        morv_scan.memo_generation = 1;
    }
}

#ifndef MORV_TEST_PLAIN_WALK
/* The memo's slot for a pair: the first slot from its hash on that holds the pair or is free. */
static size_t morv_memo_slot(MORV_SELF_ morv_cell row, morv_count position)
{
    size_t mask = morv_scan.memo_size - 1;
    morv_count hash = position * 0x9E3779B97F4A7C15ull + row * 0xC2B2AE3D27D4EB4Full;
    size_t at = (size_t)(hash ^ hash >> 31) & mask;
    for (;; at = (at + 1) & mask) {
        const struct morv_failed *entry = morv_scan.memo + at;
        if (entry->generation != morv_scan.memo_generation) return at;
        if (entry->row == row && entry->position == position) return at;
    }
}

static int morv_memo_holds(MORV_SELF_ morv_cell row, morv_count position)
{
    size_t at = (size_t)(position - morv_scan.memo_base);
    const morv_cell *first;
    /* A position before the rows' base, or behind their span (none while the rows are empty), holds no pair. */
    if (at >= morv_scan.memo_span) return 0;
    first = morv_scan.memo_rows + 2 * at;
    if (first[0] == MORV_DEAD_ROW) return 0;
    if (first[0] == row || first[1] == row) return 1;
    if (first[1] == MORV_DEAD_ROW) return 0;
    return morv_scan.memo_hashed > 0
           && morv_scan.memo[morv_memo_slot(MORV_ARG_ row, position)].generation == morv_scan.memo_generation;
}

/* Moves the base of memo_rows up to the current token: the positions before it can no longer be reached. So the rows
   span no more than the walks from the current token reach, however long the memo stays in use. */
static void morv_memo_slide(MORV_SELF)
{
    morv_count token = morv_scan.moved + morv_scan.start;
    size_t shift, kept;
    if (token <= morv_scan.memo_base) return;
    shift = morv_scan.memo_span;
    if (token - morv_scan.memo_base < shift) shift = (size_t)(token - morv_scan.memo_base);
    kept = morv_scan.memo_span - shift;
    memmove(morv_scan.memo_rows, morv_scan.memo_rows + 2 * shift, 2 * kept * sizeof *morv_scan.memo_rows);
    morv_scan.memo_span -= shift;
    morv_scan.memo_base = token;
}

/* Makes memo_rows reach position; the first pair after a clear sets its base at the current token. */
static int morv_memo_window(MORV_SELF_ morv_count position)
{
    size_t at;
    if (morv_scan.memo_count == 0) morv_scan.memo_base = morv_scan.moved + morv_scan.start;
    at = (size_t)(position - morv_scan.memo_base);
    if (at >= morv_scan.memo_room) {
        morv_memo_slide(MORV_ARG);
        at = (size_t)(position - morv_scan.memo_base);
    }
    if (at >= morv_scan.memo_room) {
        size_t room = morv_scan.memo_room < 1024 ? 1024 : morv_scan.memo_room;
        morv_cell *rows;
        while (room <= at && room <= (size_t)-1 / 4 / sizeof *rows) room *= 2;
        if (room <= at) return 0;
        rows = (morv_cell *)realloc(morv_scan.memo_rows, 2 * room * sizeof *rows);
        if (rows == 0) return 0;
        morv_scan.memo_rows = rows;
        morv_scan.memo_room = room;
    }
    for (; morv_scan.memo_span <= at; morv_scan.memo_span++) {
        morv_scan.memo_rows[2 * morv_scan.memo_span] = MORV_DEAD_ROW;
        morv_scan.memo_rows[2 * morv_scan.memo_span + 1] = MORV_DEAD_ROW;
    }
    return 1;
}

/* Whether the memo's pair at i counts: it is of the current generation and ahead of the current token (those behind it
   can no longer be reached). */
#define MORV_LIVE_PAIR(memo, i, generation) \
    ((memo)[i].generation == (generation) && (memo)[i].position > morv_scan.moved + morv_scan.start)

/* Makes the memo room for more pairs (1024 slots at first), keeping those that count: twice the slots, or as many when
   no more than a quarter of them count; 0 when there is no memory for it. */
static int morv_memo_grow(MORV_SELF)
{
    struct morv_failed *old = morv_scan.memo, *memo;
    size_t size = morv_scan.memo_size, bigger = size == 0 ? 1024 : 2 * size, i, live = 0;
    unsigned generation = morv_scan.memo_generation;
    for (i = 0; i < size; i++) live += MORV_LIVE_PAIR(old, i, generation);
    if (size > 0 && 4 * live <= size) bigger = size;
    if (bigger < size || bigger > (size_t)-1 / sizeof *memo) return 0;
    memo = (struct morv_failed *)calloc(bigger, sizeof *memo);
    if (memo == 0) return 0;
    morv_scan.memo = memo;
    morv_scan.memo_size = bigger;
    morv_scan.memo_generation = 1;
    /* The pairs behind the current token can no longer be reached; they stay behind (memo_count may count them on
       until the memo is cleared, which only keeps the checked walk a little longer). */
    morv_scan.memo_hashed = 0;
    for (i = 0; i < size; i++) {
        if (MORV_LIVE_PAIR(old, i, generation)) {
            struct morv_failed *entry = memo + morv_memo_slot(MORV_ARG_ old[i].row, old[i].position);
            *entry = old[i];
            entry->generation = 1;
            morv_scan.memo_hashed++;
        }
    }
    free(old);
    return 1;
}

/* Remembers that the walk from row at stream position position reaches no accepting state. Without memory for it the
   pair is forgotten, which costs time only. */
static void morv_memo_add(MORV_SELF_ morv_cell row, morv_count position)
{
    struct morv_failed *entry;
    morv_cell *first;
    if (!morv_memo_window(MORV_ARG_ position)) return;
    first = morv_scan.memo_rows + 2 * (size_t)(position - morv_scan.memo_base);
    if (first[0] == row || first[1] == row) return;
    if (first[0] == MORV_DEAD_ROW || first[1] == MORV_DEAD_ROW) {
        first[first[0] == MORV_DEAD_ROW ? 0 : 1] = row;
    } else {
        if (2 * (morv_scan.memo_hashed + 1) > morv_scan.memo_size && !morv_memo_grow(MORV_ARG)) return;
        entry = morv_scan.memo + morv_memo_slot(MORV_ARG_ row, position);
        if (entry->generation == morv_scan.memo_generation) return;
        entry->row = row;
        entry->position = position;
        entry->generation = morv_scan.memo_generation;
        morv_scan.memo_hashed++;
    }
    morv_scan.memo_count++;
    if (position > morv_scan.memo_reach) morv_scan.memo_reach = position;
}

/* Reads more input behind an unfinished walk and moves its positions p and last with the buffered bytes; 0 when no more
   input came. */
static int morv_refill(MORV_SELF_ size_t *p, size_t *last)
{
    size_t from = morv_scan.start;
    int more = morv_read_more(MORV_ARG);
    *p -= from - morv_scan.start;
    *last -= from - morv_scan.start;
    return more;
}

/* Whether the memo holds pairs ahead of the token at token: those at or before it can no longer be reached, and when
   that holds for all, the memo is cleared. Leaves the token's position in morv_scan.start. */
MORV_COLD static int morv_memo_ahead(MORV_SELF_ const unsigned char *token)
{
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    if (morv_scan.moved + morv_scan.start >= morv_scan.memo_reach) morv_memo_clear(MORV_ARG);
    return morv_scan.memo_count > 0;
}

#endif
