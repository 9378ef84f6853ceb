/* ------------------------------------------------------------------------------------------------------------------ */
/* The scanner body. INIT_LEXER expands the state and pair tables above once into a direct table, one entry per state */
/* and input byte, and packs that into the table LEXER walks: bytes that every state treats alike share a class, each */
/* entry holds the offset of the next state's row, and the rows of states that loop on themselves come last, so that  */
/* one comparison tells such a state (or the dead entry); a state that loops runs a tight loop over the bytes that    */
/* keep it. LEXER reads its input in large blocks into a buffer that grows for long tokens, follows the table as far  */
/* as it goes and takes the longest accepted text: the row it stops in names its rule, and only a walk that stops in  */
/* a state that does not accept walks its bytes again; the state table already names the first-written rule among     */
/* those that accept a text. A memo of the states and positions that already led to no accepted text stops every      */
/* later walk that reaches one, which keeps scanning linear in the input. The token text stays in the buffer: the     */
/* byte behind it is held aside and replaced by a NUL until the next call.                                            */
/* The one text serves every mode: under --reentrant (MORV_REENTRANT) each function takes the instance morv_self      */
/* first and morv_scan stands for it, under --token-codes (MORV_TOKEN_CODES) LEXER returns int, and without either    */
/* the scanner compiles to the static one it always was. Input comes from a stream or from memory (INIT_LEXER_BYTES,  */
/* INIT_LEXER_IN_PLACE); morv_transitN describes the token at hand; MORV_UNEXPECTED and MORV_LOCATION, when the       */
/* header section defines them, hand an unexpected byte and the token's place to a parser.                            */
/* ------------------------------------------------------------------------------------------------------------------ */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <limits.h>

#if defined(__unix__) || defined(__unix) || (defined(__APPLE__) && defined(__MACH__))
#include <unistd.h>
#define MORV_POSIX_READ 1
#ifndef __cplusplus
/* A header section that included <stdio.h> under -std=c99 leaves fileno undeclared. */
int (fileno)(FILE *stream);
#endif
#endif

/* Bytes asked for by one read; the buffer starts at this size and doubles for longer tokens. */
#ifndef MORV_BLOCK
#define MORV_BLOCK 65536
#endif
/* One read never asks for more than this, whatever the buffer size. */
#define MORV_READ_MAX 1073741824

/* The direct table holds the state numbers 0 to TOTAL_DFA - 1 and the dead mark, MORV_STATES. */
#if TOTAL_DFA <= UCHAR_MAX
typedef unsigned char morv_state;
#elif TOTAL_DFA <= USHRT_MAX
typedef unsigned short morv_state;
#else
typedef unsigned int morv_state;
#endif
#define MORV_STATES (TOTAL_DFA > 0 ? TOTAL_DFA : 1)
#define MORV_DEAD ((morv_state)MORV_STATES)

#ifdef DFA_TABLE_FILE
#define MORV_PAIRS DFA_TABLE_SIZE
#else
/* The pair table ends with one all-zero pair that belongs to no state. */
#define MORV_PAIRS ((int)(sizeof DFA_TABLE / sizeof DFA_TABLE[0]) - 1)
#endif

/* Line and column where the scanner starts; a test may start them near the largest int. */
#ifndef MORV_TEST_LINE_START
#define MORV_TEST_LINE_START 1
#endif
#ifndef MORV_TEST_COLUMN_START
#define MORV_TEST_COLUMN_START 1
#endif

/* With MORV_TEST_STEPS defined the scanner counts the bytes it follows through the table, for tests of its cost. */
#ifdef MORV_TEST_STEPS
#define MORV_STEPS(count) (morv_scan.steps += (count))
#else
#define MORV_STEPS(count) ((void)(count))
#endif

/* LINE and COLUMN are static in the generated file; morv_lineN and morv_columnN (N the version number) give their values */
/* to other files, such as those that include the header of --header-file. */
#define MORV_JOIN_NAME(a, b) a##b
#define MORV_NAME(a, b) MORV_JOIN_NAME(a, b)
#define MORV_LINE_OF MORV_NAME(morv_, LINE)
#define MORV_COLUMN_OF MORV_NAME(morv_, COLUMN)

/* What LEXER and the actions return: a token code under --token-codes, else a text (const under --warning-free). */
#ifndef MORV_VALUE
#if defined(MORV_TOKEN_CODES)
#define MORV_VALUE int
#elif defined(MORV_WARNING_FREE)
#define MORV_VALUE const char *
#else
#define MORV_VALUE char *
#endif
#endif

/* The token at hand, as morv_transitN returns it. The header of --header-file holds the same definition. */
#ifndef MORV_TOKEN_DEFINED
#define MORV_TOKEN_DEFINED 1
struct morv_token {
    char *text;
    size_t length;
    int line, column, end_line, end_column, failed;
};
#endif

/* The names of the token at hand and of the input functions, the same in every mode; under --reentrant the generated */
/* text before the actions defines them over the instance morv_self. The header of --header-file holds the same lines. */
#ifndef MORV_SHORT_NAMES
#define MORV_SHORT_NAMES 1
#define MORV_TRANSIT_OF MORV_NAME(morv_, TRANSIT)
#define TRANSIT_LENGTH (MORV_TRANSIT_OF()->length)
#define END_LINE (MORV_TRANSIT_OF()->end_line)
#define END_COLUMN (MORV_TRANSIT_OF()->end_column)
#define INPUT_FAILED (MORV_TRANSIT_OF()->failed)
#define INIT_LEXER_BYTES MORV_NAME(morv_bytes_, INIT_LEXER)
#define INIT_LEXER_IN_PLACE MORV_NAME(morv_in_place_, INIT_LEXER)
#endif

/* Under --reentrant every function of the scanner takes its instance, morv_self, first, and morv_scan stands for it; */
/* otherwise the one scanner of the file is the static morv_scan. */
#ifdef MORV_REENTRANT
#define MORV_SELF_ LEXER_STATE *morv_self,
#define MORV_SELF LEXER_STATE *morv_self
#define MORV_ARG_ morv_self,
#define MORV_ARG morv_self
#define morv_scan (*morv_self)
#define MORV_SCANNER LEXER_STATE
#define MORV_EMPTY morv_scan.empty
#else
#define MORV_SELF_
#define MORV_SELF void
#define MORV_ARG_
#define MORV_ARG
#define MORV_SCANNER struct morv_scanner
#define MORV_EMPTY morv_empty
#endif

/* The scanner's functions and its text keep C linkage when this file is compiled as C++. */
#ifdef __cplusplus
extern "C" {
#endif
int INIT_LEXER(MORV_SELF_ FILE *input);
int INIT_LEXER_BYTES(MORV_SELF_ const char *bytes, size_t length);
int INIT_LEXER_IN_PLACE(MORV_SELF_ char *bytes, size_t length);
MORV_VALUE LEXER(MORV_SELF);
const struct morv_token *MORV_TRANSIT_OF(MORV_SELF);
#ifdef MORV_REENTRANT
LEXER_STATE *CREATE_LEXER(void);
void DESTROY_LEXER(LEXER_STATE *scanner);
#else
extern char *TRANSIT;
int MORV_LINE_OF(void);
int MORV_COLUMN_OF(void);
#endif
#ifdef __cplusplus
}
#endif

#ifndef MORV_REENTRANT
char *TRANSIT;
#endif

/* Functions off the path of an ordinary token stay out of line, so that the walk keeps its values in registers. */
#if defined(__GNUC__)
#define MORV_COLD __attribute__((noinline, cold))
#define MORV_MAYBE_UNUSED __attribute__((unused))
#else
#define MORV_COLD
#define MORV_MAYBE_UNUSED
#endif

/* Lines and columns are counted in a wider type than int; LINE and COLUMN stop at the largest int. */
typedef unsigned long long morv_count;

/* An entry of the walked table: the offset of the next state's row. The rows of states that loop on themselves come
   after all others, and the dead entry is the largest value, so one comparison tells both apart from the rest.
   Each row starts with an information word (the accepting rule, shifted by 2, and the bits below) and, for a state
   that loops on itself, where its map of the bytes that keep it starts (a multiple of 256) plus a byte that leaves
   it: stored behind the buffered bytes, that byte ends the loop over the map without a bound test. The entries for
   the byte classes follow; the class numbers in classes[] count from MORV_ENTRIES. */
#if UINT_MAX >= 4294967295u
typedef unsigned int morv_cell;
#else
typedef unsigned long morv_cell;
#endif
#define MORV_DEAD_ROW ((morv_cell)-1)
#define MORV_INFO 0              /* the column of the information word */
#define MORV_MAP 1               /* the column of the map word */
#define MORV_ENTRIES 2           /* the column of the first class */
#define MORV_EXITS 1u            /* information: the state has a transition at all */
#define MORV_ACCEPTING(info) ((info) >> 2 != 0)
#define MORV_LINE_FEEDS 2u       /* information: a text that ends in the state may hold a line feed */

/* One (state, position) pair from which the walk was followed to its end without reaching an accepting state. */
struct morv_failed {
    morv_count position;         /* stream position of the next byte */
    morv_cell row;
    unsigned generation;         /* the entry counts only in the memo's current generation */
};

MORV_SCANNER {
#ifdef MORV_REENTRANT
    struct morv_token token; /* first: TRANSIT, LINE and COLUMN are its fields */
    char empty[1];           /* TRANSIT after the end of the input */
#endif
    morv_cell *table;        /* rows of width cells, see morv_cell */
    unsigned char classes[256];
    unsigned char *stays;    /* 256 bytes for each looping state: 1 where a byte keeps it, 0 where it has none */
    morv_cell width;         /* cells in a row */
    morv_cell first_row;     /* the row of state 0, where every walk starts */
    morv_cell first_loop;    /* the first row of a state that loops on itself */
#ifdef MORV_TEST_PLAIN_WALK
    morv_state *next;        /* direct table: next[state * 256 + byte], MORV_DEAD where no transition */
    int *accept;             /* accepting rule of each state, 0 for none */
    unsigned char *exits;    /* 1 when a state has a transition at all */
#endif
    FILE *input;
    int fd;                  /* -1: a stream without a descriptor, read through fread */
    int started;             /* INIT_LEXER has run */
    int ended;               /* end of input, read error or failed start: LEXER returns 0 from now on */
    int failed;              /* a read error or a failed start ended the input */
    unsigned char *buffer;   /* size + 1 bytes: the spare byte lets a token at the very end be NUL-terminated */
    size_t size;
    size_t start;            /* first byte not yet consumed */
    size_t fill;             /* end of the bytes read */
    morv_count moved;        /* stream position of buffer[0] */
    unsigned char *held;     /* the NUL that ends TRANSIT, where held_byte belongs; &held_byte when there is none */
    unsigned char held_byte;
    size_t length;           /* length of TRANSIT, NUL bytes inside it included */
    morv_count line;         /* line and column of buffer[start] */
    morv_count column;
    morv_cell *memo_rows;    /* the first two failed states at each position from memo_base on, dead where none */
    size_t memo_room, memo_span; /* allocated and used positions of memo_rows */
    morv_count memo_base;
    struct morv_failed *memo; /* open-addressed set of the other failed pairs, capacity a power of 2 */
    size_t memo_size, memo_hashed;
    unsigned memo_generation;
    size_t memo_count;       /* failed pairs in memo_rows and memo together */
    morv_count memo_reach;   /* no failed pair lies beyond this stream position */
#ifdef MORV_TEST_STEPS
    unsigned long long steps;
#endif
    int in_place;            /* buffer holds bytes scanned in place; own and own_size keep the scanner's buffer */
    unsigned char *own;
    size_t own_size;
};

#ifndef MORV_REENTRANT
static MORV_SCANNER morv_scan;
static char morv_empty[1];
static struct morv_token morv_at_hand;
#endif

static int morv_int(morv_count count)
{
    return count > (morv_count)INT_MAX ? INT_MAX : (int)count;
}

/* Writes the listing form of byte c, at most four characters and a NUL, into out. Under -n with MORV_UNEXPECTED defined
   nothing calls it. */
MORV_MAYBE_UNUSED static void morv_escape_byte(unsigned char c, char *out)
{
    static const char digits[] = "0123456789abcdef";
    const char *named = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : 0;
    if (named != 0) {
        strcpy(out, named);
    } else if (c < 32 || c >= 127) {
        out[0] = '\\';
        out[1] = 'x';
        out[2] = digits[c >> 4];
        out[3] = digits[c & 15];
        out[4] = 0;
    } else {
        out[0] = (char)c;
        out[1] = 0;
    }
}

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

/* Appends the next block of input behind the buffered bytes; 0 at the end of the input or after a read error. */
static int morv_read_block(MORV_SELF)
{
    size_t room = morv_scan.size - morv_scan.fill;
    unsigned char *into = morv_scan.buffer + morv_scan.fill;
    long got;
    if (room > MORV_READ_MAX) room = MORV_READ_MAX;
#ifdef MORV_POSIX_READ
    if (morv_scan.fd >= 0) {
        ssize_t part;
        do {
            part = read(morv_scan.fd, into, room);
        } while (part < 0 && errno == EINTR);
        got = (long)part;
    } else
#endif
    {
        got = (long)fread(into, 1, room, morv_scan.input);
        if (got == 0 && ferror(morv_scan.input)) got = -1;
    }
    if (got > 0) {
        morv_scan.fill += (size_t)got;
        return 1;
    }
    morv_scan.ended = 1;
    if (got < 0) {
        fprintf(stderr, "%d:%d: read error: %s\n", morv_int(morv_scan.line), morv_int(morv_scan.column), strerror(errno));
        morv_scan.failed = 1;
    }
    return 0;
}

/* Doubles the buffer, which is full of one unfinished token. */
static int morv_grow_buffer(MORV_SELF)
{
    size_t size = morv_scan.size;
    unsigned char *buffer = 0;
    if (size <= ((size_t)-1 - 1) / 2) buffer = (unsigned char *)realloc(morv_scan.buffer, 2 * size + 1);
    if (buffer == 0) {
        fprintf(stderr, "%d:%d: out of memory for a token longer than %lu bytes\n", morv_int(morv_scan.line),
                morv_int(morv_scan.column), (unsigned long)size);
        morv_scan.ended = 1;
        morv_scan.failed = 1;
        return 0;
    }
    morv_scan.buffer = buffer;
    morv_scan.size = 2 * size;
    return 1;
}

/* Moves the unconsumed bytes to the front, grows the buffer when they fill it, and reads more behind them. */
static int morv_read_more(MORV_SELF)
{
    size_t kept = morv_scan.fill - morv_scan.start;
    /* The held byte is back in place by now, and the bytes are about to move. */
    morv_scan.held = &morv_scan.held_byte;
    if (morv_scan.ended) return 0;
    if (morv_scan.start > 0) {
        memmove(morv_scan.buffer, morv_scan.buffer + morv_scan.start, kept);
        morv_scan.moved += morv_scan.start;
        morv_scan.start = 0;
        morv_scan.fill = kept;
    }
    if (morv_scan.fill == morv_scan.size && !morv_grow_buffer(MORV_ARG)) return 0;
    return morv_read_block(MORV_ARG);
}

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
        if (!morv_scan.exits[state] || !morv_read_more(MORV_ARG)) break;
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
    const morv_cell *first = morv_scan.memo_rows + 2 * at;
    if (at >= morv_scan.memo_span || first[0] == MORV_DEAD_ROW) return 0;
    if (first[0] == row || first[1] == row) return 1;
    if (first[1] == MORV_DEAD_ROW) return 0;
    return morv_scan.memo_hashed > 0
           && morv_scan.memo[morv_memo_slot(MORV_ARG_ row, position)].generation == morv_scan.memo_generation;
}

/* Makes memo_rows reach position; the first pair after a clear sets its base at the current token. */
static int morv_memo_window(MORV_SELF_ morv_count position)
{
    size_t at;
    if (morv_scan.memo_count == 0) morv_scan.memo_base = morv_scan.moved + morv_scan.start;
    at = (size_t)(position - morv_scan.memo_base);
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

/* Doubles the memo (1024 slots at first), keeping the pairs it holds; 0 when there is no memory for it. */
static int morv_memo_grow(MORV_SELF)
{
    struct morv_failed *old = morv_scan.memo, *memo;
    size_t size = morv_scan.memo_size, bigger = size == 0 ? 1024 : 2 * size, i;
    unsigned generation = morv_scan.memo_generation;
    if (bigger < size || bigger > (size_t)-1 / sizeof *memo) return 0;
    memo = (struct morv_failed *)calloc(bigger, sizeof *memo);
    if (memo == 0) return 0;
    morv_scan.memo = memo;
    morv_scan.memo_size = bigger;
    morv_scan.memo_generation = 1;
    for (i = 0; i < size; i++) {
        if (old[i].generation == generation) {
            struct morv_failed *entry = memo + morv_memo_slot(MORV_ARG_ old[i].row, old[i].position);
            *entry = old[i];
            entry->generation = 1;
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

/* Reads more input behind an unfinished walk; returns how far the buffered bytes moved towards the front. */
static size_t morv_refill(MORV_SELF_ int *more)
{
    size_t from = morv_scan.start;
    *more = morv_read_more(MORV_ARG);
    return from - morv_scan.start;
}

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

/* Whether the memo holds pairs ahead of the token at token: those at or before it can no longer be reached, and when
   that holds for all, the memo is cleared. Leaves the token's position in morv_scan.start. */
MORV_COLD static int morv_memo_ahead(MORV_SELF_ const unsigned char *token)
{
    morv_scan.start = (size_t)(token - morv_scan.buffer);
    if (morv_scan.moved + morv_scan.start >= morv_scan.memo_reach) morv_memo_clear(MORV_ARG);
    return morv_scan.memo_count > 0;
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
        {
            int more;
            size_t shift = morv_refill(MORV_ARG_ &more);
            p -= shift;
            last -= shift;
            if (!more) break;
        }
    }
stopped:
    *accepted = row == dead ? 0 : table[row + MORV_INFO];
    if (p > last) morv_remember_failure(MORV_ARG_ last, p, row);
    return last - morv_scan.start;
}

#endif

/* Counts lines and columns over consumed bytes into *line and *column: every byte is one column, a line feed starts
   the next line. A short text is searched back from its end for its last line feed, a long one through memchr. */
static void morv_advance(const unsigned char *text, size_t length, morv_count *line, morv_count *column)
{
    const unsigned char *end = text + length, *feed;
    if (length == 1) {
        morv_count feeds = *text == '\n';
        *line += feeds;
        *column = feeds ? 1 : *column + 1;
        return;
    }
    if (length <= 16) {
        for (feed = end; feed > text && feed[-1] != '\n'; feed--) continue;
        if (feed == text) {
            *column += length;
            return;
        }
        *column = 1 + (morv_count)(end - feed);
        for (; feed > text; feed--) *line += feed[-1] == '\n';
        return;
    }
    while ((feed = (const unsigned char *)memchr(text, '\n', (size_t)(end - text))) != 0) {
        ++*line;
        *column = 1;
        text = feed + 1;
    }
    *column += (morv_count)(end - text);
}

#ifndef MORV_UNEXPECTED
MORV_COLD static void morv_skip_unexpected(MORV_SELF)
{
    unsigned char *byte = morv_scan.buffer + morv_scan.start;
    char escaped[5];
    morv_escape_byte(*byte, escaped);
    fprintf(stderr, "%d:%d: unexpected character %s\n", morv_int(morv_scan.line), morv_int(morv_scan.column), escaped);
    morv_scan.column = *byte == '\n' ? 1 : morv_scan.column + 1;
    morv_scan.line += *byte == '\n';
    morv_scan.start++;
}
#endif

static void morv_release_text(MORV_SELF)
{
    *morv_scan.held = morv_scan.held_byte;
}

static void morv_no_text(MORV_SELF)
{
    MORV_EMPTY[0] = 0;
    TRANSIT = MORV_EMPTY;
    morv_scan.length = 0;
}

static int morv_fail_start(MORV_SELF)
{
    morv_scan.ended = 1;
    morv_scan.failed = 1;
    return -1;
}

/* The line and column of the last byte of the token at hand; of its first byte when it is empty. The scanner's own
   line and column already stand behind the token. */
static void morv_token_end(MORV_SELF_ int *line, int *column)
{
    const unsigned char *text = (const unsigned char *)TRANSIT;
    size_t length = morv_scan.length, k;
    if (length == 0) {
        *line = LINE;
        *column = COLUMN;
    } else if (text[length - 1] != '\n') {
        *line = morv_int(morv_scan.line);
        *column = morv_int(morv_scan.column - 1);
    } else {
        for (k = length - 1; k > 0 && text[k - 1] != '\n'; k--) continue;
        *line = morv_int(morv_scan.line - 1);
        *column = morv_int(k > 0 ? (morv_count)(length - k) : (morv_count)COLUMN + length - 1);
    }
}

const struct morv_token *MORV_TRANSIT_OF(MORV_SELF)
{
#ifdef MORV_REENTRANT
    struct morv_token *token = &morv_scan.token;
#else
    struct morv_token *token = &morv_at_hand;
    token->text = TRANSIT;
    token->line = LINE;
    token->column = COLUMN;
#endif
    token->length = morv_scan.length;
    morv_token_end(MORV_ARG_ &token->end_line, &token->end_column);
    token->failed = morv_scan.failed;
    return token;
}

#ifdef MORV_LOCATION
/* The header section's MORV_LOCATION (bison's yylloc) gets the first and last byte of the token at hand, or at the */
/* end of the input the place behind the last byte. */
static void morv_locate(MORV_SELF_ int at_end)
{
    int line = morv_int(morv_scan.line), column = morv_int(morv_scan.column);
    if (!at_end) {
        line = LINE;
        column = COLUMN;
    }
    MORV_LOCATION.first_line = line;
    MORV_LOCATION.first_column = column;
    if (!at_end) morv_token_end(MORV_ARG_ &line, &column);
    MORV_LOCATION.last_line = line;
    MORV_LOCATION.last_column = column;
}
#define MORV_LOCATE(at_end) morv_locate(MORV_ARG_ at_end)
#else
#define MORV_LOCATE(at_end) ((void)0)
#endif

/* LEXER's end of the input: TRANSIT empty, and 0 returned. */
static MORV_VALUE morv_input_ended(MORV_SELF)
{
    morv_no_text(MORV_ARG);
    MORV_LOCATE(1);
    return 0;
}

#ifdef MORV_UNEXPECTED
/* A byte at which no token starts becomes the token at hand, and the header section's MORV_UNEXPECTED(byte, line,
   column) says what LEXER returns for it: 0 skips it. */
MORV_COLD static MORV_VALUE morv_take_unexpected(MORV_SELF)
{
    unsigned char *byte = morv_scan.buffer + morv_scan.start;
    int c = *byte;
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    morv_scan.column = c == '\n' ? 1 : morv_scan.column + 1;
    morv_scan.line += c == '\n';
    morv_scan.start++;
    morv_scan.length = 1;
    TRANSIT = (char *)byte;
    morv_scan.held = byte + 1;
    morv_scan.held_byte = byte[1];
    /* Stored last: a byte store may alias every field above. */
    byte[1] = 0;
    MORV_LOCATE(0);
    return MORV_UNEXPECTED(c, LINE, COLUMN);
}
#endif

int INIT_LEXER(MORV_SELF_ FILE *input)
{
    morv_scan.started = 1;
    morv_scan.input = input != 0 ? input : stdin;
    morv_scan.start = 0;
    morv_scan.fill = 0;
    morv_scan.moved = 0;
    morv_scan.held = &morv_scan.held_byte;
    morv_scan.ended = 0;
    morv_scan.failed = 0;
    morv_scan.line = MORV_TEST_LINE_START;
    morv_scan.column = MORV_TEST_COLUMN_START;
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    morv_memo_clear(MORV_ARG);
    morv_no_text(MORV_ARG);
    if (morv_scan.in_place) {
        morv_scan.buffer = morv_scan.own;
        morv_scan.size = morv_scan.own_size;
        morv_scan.in_place = 0;
    }
    if (morv_scan.table == 0 && morv_build_tables(MORV_ARG) != 0) return morv_fail_start(MORV_ARG);
    if (morv_scan.buffer == 0) {
        morv_scan.buffer = (unsigned char *)malloc(MORV_BLOCK + 1);
        if (morv_scan.buffer == 0) {
            fprintf(stderr, "out of memory for the input buffer\n");
            return morv_fail_start(MORV_ARG);
        }
        morv_scan.size = MORV_BLOCK;
    }
    morv_scan.fd = -1;
#ifdef MORV_POSIX_READ
    morv_scan.fd = fileno(morv_scan.input);
#endif
    return 0;
}

/* Input from memory: the buffer holds the whole input, length bytes, and there is nothing more to read. */
#define MORV_TAKE_BUFFER(length) \
    (morv_scan.input = 0, morv_scan.fd = -1, morv_scan.fill = (length), morv_scan.ended = 1, 0)

/* Scans a copy of length bytes at bytes, which need no NUL at the end and may hold NUL bytes. */
int INIT_LEXER_BYTES(MORV_SELF_ const char *bytes, size_t length)
{
    if (INIT_LEXER(MORV_ARG_ stdin) != 0) return -1;
    if (length > morv_scan.size) {
        unsigned char *buffer = length < (size_t)-1 ? (unsigned char *)realloc(morv_scan.buffer, length + 1) : 0;
        if (buffer == 0) {
            fprintf(stderr, "out of memory for the input buffer\n");
            return morv_fail_start(MORV_ARG);
        }
        morv_scan.buffer = buffer;
        morv_scan.size = length;
    }
    if (length > 0) memmove(morv_scan.buffer, bytes, length);
    return MORV_TAKE_BUFFER(length);
}

/* Scans length bytes at bytes where they are: bytes[length], one spare byte, must be writable too. The scanner stores
   a stop byte there and NUL-terminates each token in place, putting back the byte it covered at the next LEXER. */
int INIT_LEXER_IN_PLACE(MORV_SELF_ char *bytes, size_t length)
{
    if (bytes == 0) return INIT_LEXER_BYTES(MORV_ARG_ "", 0);
    if (INIT_LEXER(MORV_ARG_ stdin) != 0) return -1;
    morv_scan.own = morv_scan.buffer;
    morv_scan.own_size = morv_scan.size;
    morv_scan.in_place = 1;
    morv_scan.buffer = (unsigned char *)bytes;
    morv_scan.size = length;
    return MORV_TAKE_BUFFER(length);
}

/* Runs token after token until an action returns a value, with the token's position and the end of the buffered bytes
   in locals, which are read afresh after each action: one that starts the scanner again or calls LEXER moves them.
   The token's text is NUL-terminated in place; the byte behind it is held aside and put back after an action that
   returns 0. */
MORV_VALUE LEXER(MORV_SELF)
{
    struct morv_cursor at;
    if (morv_scan.buffer == 0) {
        if (!morv_scan.started) INIT_LEXER(MORV_ARG_ 0);
        if (morv_scan.buffer == 0) return morv_input_ended(MORV_ARG);
    }
    for (;;) {
        size_t length;
        morv_cell info = 0;
        MORV_VALUE value;
        morv_release_text(MORV_ARG);
        at.token = morv_scan.buffer + morv_scan.start;
        at.end = morv_scan.buffer + morv_scan.fill;
        if (at.token == at.end) {
            if (!morv_read_more(MORV_ARG)) return morv_input_ended(MORV_ARG);
            at.token = morv_scan.buffer + morv_scan.start;
            at.end = morv_scan.buffer + morv_scan.fill;
        }
#ifndef MORV_TEST_PLAIN_WALK
        if (morv_scan.memo_count > 0 && morv_memo_ahead(MORV_ARG_ at.token)) {
            length = morv_checked_walk(MORV_ARG_ &info);
            at.token = morv_scan.buffer + morv_scan.start;
        } else
#endif
        {
            length = morv_walk(MORV_ARG_ &at, &info);
        }
        if (length == 0) {
            morv_scan.start = (size_t)(at.token - morv_scan.buffer);
#ifdef MORV_UNEXPECTED
            value = morv_take_unexpected(MORV_ARG);
            if (value != 0) return value;
#else
            morv_skip_unexpected(MORV_ARG);
#endif
            continue;
        }
        LINE = morv_int(morv_scan.line);
        COLUMN = morv_int(morv_scan.column);
        /* The rows of tokens that can hold no line feed say so, and those need no search for one. */
        if (info & MORV_LINE_FEEDS) {
            morv_advance(at.token, length, &morv_scan.line, &morv_scan.column);
        } else {
            morv_scan.column += length;
        }
        TRANSIT = (char *)at.token;
        at.token += length;
        morv_scan.start = (size_t)(at.token - morv_scan.buffer);
        morv_scan.length = length;
        morv_scan.held = at.token;
        morv_scan.held_byte = *at.token;
        /* Stored last: a byte store may alias every field above. */
        *at.token = 0;
        MORV_LOCATE(0);
        value = TRANSITION_ACTION(MORV_ARG_ (int)(info >> 2));
        if (value != 0) return value;
    }
}

#ifdef MORV_REENTRANT
/* A new instance, not started yet; 0 without memory. */
LEXER_STATE *CREATE_LEXER(void)
{
    LEXER_STATE *scanner = (LEXER_STATE *)calloc(1, sizeof *scanner);
    if (scanner != 0) scanner->token.text = scanner->empty;
    return scanner;
}

/* Frees the instance and everything it took; it does not close its input. */
void DESTROY_LEXER(LEXER_STATE *morv_self)
{
    if (morv_self == 0) return;
    morv_free_tables(MORV_ARG);
    free(morv_scan.in_place ? morv_scan.own : morv_scan.buffer);
    free(morv_scan.memo_rows);
    free(morv_scan.memo);
    free(morv_self);
}
#else
int MORV_LINE_OF(void)
{
    return LINE;
}

int MORV_COLUMN_OF(void)
{
    return COLUMN;
}
#endif
