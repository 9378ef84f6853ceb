static int morv_damaged(const char *what, int index)
{
    fprintf(stderr, "the scanner tables are damaged at %s %d\n", what, index);
    return -1;
}

#ifdef DFA_TABLE_FILE
/* Reads one "code target" line into pair; 0 when the line holds anything else. */
static int morv_parse_pair(const char *line, int *pair)
{
    char *end;
    long code, target;
    errno = 0;
    code = strtol(line, &end, 10);
    if (end == line) return 0;
    line = end;
    target = strtol(line, &end, 10);
    if (end == line || errno != 0 || code < INT_MIN || code > INT_MAX || target < INT_MIN || target > INT_MAX) return 0;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') end++;
    if (*end != 0) return 0;
    pair[0] = (int)code;
    pair[1] = (int)target;
    return 1;
}

static int morv_table_file_error(FILE *file, const char *problem, long count)
{
    fprintf(stderr, "the table file %s %s %ld\n", DFA_TABLE_FILE, problem, count);
    fclose(file);
    return -1;
}

/* Loads the DFA_TABLE_SIZE pairs of the table file, one "code target" line each, into pairs (DFA_TABLE, or under */
/* --reentrant the instance's own copy). */
static int morv_load_pairs(int (*pairs)[2])
{
    char line[64];
    long count = 0;
    FILE *file = fopen(DFA_TABLE_FILE, "r");
    if (file == 0) {
        fprintf(stderr, "cannot open the table file %s: %s\n", DFA_TABLE_FILE, strerror(errno));
        return -1;
    }
    while (fgets(line, sizeof line, file) != 0) {
        if (count == DFA_TABLE_SIZE) return morv_table_file_error(file, "holds more pairs than", (long)DFA_TABLE_SIZE);
        if ((strchr(line, '\n') == 0 && !feof(file)) || !morv_parse_pair(line, pairs[count])) {
            return morv_table_file_error(file, "has no pair on line", count + 1);
        }
        count++;
    }
    if (ferror(file)) return morv_table_file_error(file, "cannot be read after line", count);
    fclose(file);
    if (count < DFA_TABLE_SIZE) {
        fprintf(stderr, "the table file %s holds %ld pairs instead of %ld\n", DFA_TABLE_FILE, count, (long)DFA_TABLE_SIZE);
        return -1;
    }
    return 0;
}
#endif

/* Fills the direct-table row of state s from its pairs; a code below 0 stands for the byte code + 256. */
static int morv_build_row(int (*pairs)[2], morv_state *next, int *accept, int s)
{
    int first = DFA_STATES[s][1], count = DFA_STATES[s][2], k;
    morv_state *row = next + (size_t)s * 256;
    if (DFA_STATES[s][0] < 0 || first < 0 || count < 0 || first > MORV_PAIRS - count) return morv_damaged("state", s);
    accept[s] = DFA_STATES[s][0];
    for (k = first; k < first + count; k++) {
        int code = pairs[k][0], target = pairs[k][1], byte = code < 0 ? code + 256 : code;
        if (code < -128 || code > 255 || target < 0 || target >= TOTAL_DFA) return morv_damaged("pair", k);
        if (row[byte] == MORV_DEAD) row[byte] = (morv_state)target;
    }
#ifdef _NO_CASE
    /* The letters a to z are matched as A to Z: their entries become copies of the upper-case ones. */
    for (k = 'a'; k <= 'z'; k++) row[k] = row[k - 'a' + 'A'];
#endif
    return 0;
}

/* The direct table of all states and their accepting rules; -1 after a message. */
static int morv_direct_table(int (*pairs)[2], morv_state **next, int **accept)
{
    size_t cells = (size_t)MORV_STATES * 256, i;
    int s;
    *next = (morv_state *)malloc(cells * sizeof **next);
    *accept = (int *)calloc(MORV_STATES, sizeof **accept);
    if (*next == 0 || *accept == 0) return -1;
    for (i = 0; i < cells; i++) (*next)[i] = MORV_DEAD;
    for (s = 0; s < TOTAL_DFA; s++) {
        if (morv_build_row(pairs, *next, *accept, s) != 0) return -2;
    }
    return 0;
}

static int morv_same_column(const morv_state *next, int a, int b)
{
    size_t s;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        if (next[s * 256 + a] != next[s * 256 + b]) return 0;
    }
    return 1;
}

/* Whether every byte's column equals that of the first byte of its class, checked row by row. */
static int morv_classes_hold(MORV_SELF_ const morv_state *next, const int *first)
{
    size_t s;
    int c;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        const morv_state *row = next + s * 256;
        for (c = 0; c < 256; c++) {
            if (row[c] != row[first[morv_scan.classes[c]]]) return 0;
        }
    }
    return 1;
}

/* Gives bytes whose columns are equal in every state one class; first[k] is the lowest byte of class k. Bytes are
   grouped by a hash of their columns, and only when a check finds two columns that share a hash but differ are the
   columns compared whole. */
static int morv_make_classes(MORV_SELF_ const morv_state *next, int *first)
{
    unsigned long long hash[256];
    int count, c, k, compare;
    size_t s;
    for (c = 0; c < 256; c++) hash[c] = 0;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        for (c = 0; c < 256; c++) hash[c] = hash[c] * 1000003u + next[s * 256 + c] + 1;
    }
    for (compare = 0; compare < 2; compare++) {
        for (count = 0, c = 0; c < 256; c++) {
            for (k = 0; k < count; k++) {
                if (hash[first[k]] == hash[c] && (!compare || morv_same_column(next, first[k], c))) break;
            }
            if (k == count) first[count++] = c;
            morv_scan.classes[c] = (unsigned char)k;
        }
        if (compare || morv_classes_hold(MORV_ARG_ next, first)) break;
    }
    return count;
}

/* Marks (bit 0) every state that some path reaches through a line feed; reached is the work stack, MORV_STATES long. */
static void morv_mark_line_feeds(const morv_state *next, unsigned char *marked, morv_state *reached)
{
    size_t s, count = 0;
    int c;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        morv_state to = next[s * 256 + '\n'];
        if (to != MORV_DEAD && !(marked[to] & 1)) {
            marked[to] = 1;
            reached[count++] = to;
        }
    }
    while (count > 0) {
        const morv_state *row = next + (size_t)reached[--count] * 256;
        for (c = 0; c < 256; c++) {
            if (row[c] != MORV_DEAD && !(marked[row[c]] & 1)) {
                marked[row[c]] = 1;
                reached[count++] = row[c];
            }
        }
    }
}

/* Whether state s loops on itself on some byte and not on all: a byte that leaves it ends the loop over its map. */
static int morv_loops(const morv_state *next, size_t s)
{
    int c, stays = 0;
    for (c = 0; c < 256; c++) stays += next[s * 256 + c] == (morv_state)s;
    return stays > 0 && stays < 256;
}

/* Fills the row of state s (rows[s] gives each state's row offset) and, when it loops on itself, its map from stays on;
   returns the map's end. */
static morv_cell morv_fill_row(MORV_SELF_ const morv_state *next, const int *accept, const unsigned char *marks,
                               const int *first,
                               const morv_cell *rows, size_t s, morv_cell stays)
{
    morv_cell *row = morv_scan.table + rows[s], info = (morv_cell)accept[s] << 2;
    morv_cell k;
    int c;
    if (marks[s] & 1) info |= MORV_LINE_FEEDS;
    for (k = 0; k < morv_scan.width; k++) row[k] = 0;
    for (k = 0; first[k] >= 0; k++) {
        morv_state to = next[s * 256 + first[k]];
        row[MORV_ENTRIES + k] = to == MORV_DEAD ? MORV_DEAD_ROW : rows[to];
        if (to != MORV_DEAD) info |= MORV_EXITS;
    }
    row[MORV_INFO] = info;
    if (!(marks[s] & 2)) return stays;
    row[MORV_MAP] = stays;
    for (c = 255; c >= 0; c--) {
        morv_state to = next[s * 256 + c];
        morv_scan.stays[stays + c] = (unsigned char)(to == (morv_state)s ? 1 : to == MORV_DEAD ? 0 : 2);
        if (to != (morv_state)s) row[MORV_MAP] = stays | (morv_cell)c;
    }
    return stays + 256;
}

/* Builds the walked table from the direct one; marks and reached are work space of MORV_STATES entries. */
static int morv_pack(MORV_SELF_ const morv_state *next, const int *accept, unsigned char *marks, morv_state *reached)
{
    int first[257], classes = morv_make_classes(MORV_ARG_ next, first), c;
    size_t s, loops = 0, placed = 0;
    morv_cell stays = 0, *rows;
    first[classes] = -1;
    for (c = 0; c < 256; c++) morv_scan.classes[c] += MORV_ENTRIES;
    morv_scan.width = ((morv_cell)classes + MORV_ENTRIES + 3) & ~(morv_cell)3;
    if ((size_t)MORV_STATES >= ((morv_cell)-1 - 3) / morv_scan.width) return -1;
    morv_mark_line_feeds(next, marks, reached);
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        if (morv_loops(next, s)) {
            marks[s] |= 2;
            loops++;
        }
    }
    rows = (morv_cell *)malloc((size_t)MORV_STATES * sizeof *rows);
    morv_scan.table = (morv_cell *)malloc((size_t)MORV_STATES * morv_scan.width * sizeof *morv_scan.table);
    morv_scan.stays = (unsigned char *)malloc(loops * 256 + 1);
    if (rows == 0 || morv_scan.table == 0 || morv_scan.stays == 0) {
        free(rows);
        return -1;
    }
    /* States that do not loop take the first rows, in their own order, and those that loop the rows behind them. */
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        if (!(marks[s] & 2)) rows[s] = (morv_cell)placed++ * morv_scan.width;
    }
    morv_scan.first_loop = (morv_cell)placed * morv_scan.width;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        if (marks[s] & 2) rows[s] = (morv_cell)placed++ * morv_scan.width;
    }
    morv_scan.first_row = rows[0];
    for (s = 0; s < (size_t)MORV_STATES; s++) stays = morv_fill_row(MORV_ARG_ next, accept, marks, first, rows, s, stays);
    free(rows);
    return 0;
}

#ifdef MORV_TEST_PLAIN_WALK
/* The plain walk keeps the direct table, with a mark of the states that have a transition at all. */
static int morv_keep_direct_table(MORV_SELF_ morv_state *next, int *accept)
{
    size_t s;
    int c;
    morv_scan.next = next;
    morv_scan.accept = accept;
    morv_scan.exits = (unsigned char *)calloc(MORV_STATES, 1);
    if (morv_scan.exits == 0) return -1;
    for (s = 0; s < (size_t)MORV_STATES; s++) {
        for (c = 0; c < 256 && next[s * 256 + c] == MORV_DEAD; c++) continue;
        morv_scan.exits[s] = c < 256;
    }
    return 0;
}
#endif

static void morv_free_tables(MORV_SELF)
{
    free(morv_scan.table);
    free(morv_scan.stays);
    morv_scan.table = 0;
    morv_scan.stays = 0;
#ifdef MORV_TEST_PLAIN_WALK
    free(morv_scan.next);
    free(morv_scan.accept);
    free(morv_scan.exits);
    morv_scan.next = 0;
    morv_scan.accept = 0;
    morv_scan.exits = 0;
#endif
}

static int morv_build_tables(MORV_SELF)
{
    morv_state *next = 0, *reached;
    int *accept = 0, built;
    unsigned char *marks;
#if defined(DFA_TABLE_FILE) && defined(MORV_REENTRANT)
    /* Every instance loads the table file into a copy of its own: DFA_TABLE is shared by all of them. */
    int (*pairs)[2] = (int (*)[2])malloc(((size_t)DFA_TABLE_SIZE + 1) * sizeof *pairs);
    if (pairs == 0) {
        fprintf(stderr, "out of memory for the scanner tables\n");
        return -1;
    }
#define MORV_FREE_PAIRS(pairs) free(pairs)
#else
    int (*pairs)[2] = DFA_TABLE;
#define MORV_FREE_PAIRS(pairs) ((void)(pairs))
#endif
#ifdef DFA_TABLE_FILE
    if (morv_load_pairs(pairs) != 0) {
        MORV_FREE_PAIRS(pairs);
        return -1;
    }
#endif
    built = morv_direct_table(pairs, &next, &accept);
    MORV_FREE_PAIRS(pairs);
    marks = (unsigned char *)calloc(MORV_STATES, 1);
    reached = (morv_state *)malloc((size_t)MORV_STATES * sizeof *reached);
    if (built == 0 && (marks == 0 || reached == 0 || morv_pack(MORV_ARG_ next, accept, marks, reached) != 0)) built = -1;
    free(marks);
    free(reached);
#ifdef MORV_TEST_PLAIN_WALK
    if (morv_keep_direct_table(MORV_ARG_ next, accept) != 0 && built == 0) built = -1;
#else
    free(next);
    free(accept);
#endif
    if (built == -1) fprintf(stderr, "out of memory for the scanner tables\n");
    if (built != 0) morv_free_tables(MORV_ARG);
    return built != 0 ? -1 : 0;
}


/* The tables are built once, by the first INIT_LEXER. */
static int morv_prepare(MORV_SELF)
{
    return morv_scan.table == 0 ? morv_build_tables(MORV_ARG) : 0;
}

