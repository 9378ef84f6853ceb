/* ------------------------------------------------------------------------------------------------------------------ */
/* The scanner body. INIT_LEXER expands the state and pair tables above once into a direct table, one entry per state    */
/* and input byte, so that LEXER costs one look-up per byte. LEXER reads its input in large blocks into a buffer that    */
/* grows for long tokens, follows the direct table as far as it goes and takes the longest accepted text; the state      */
/* table already names the first-written rule among those that accept it. The token text stays in the buffer: the byte  */
/* behind it is held aside and replaced by a NUL until the next call.                                                  */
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

/* The scanner's functions and its text keep C linkage when this file is compiled as C++. */
#ifdef __cplusplus
extern "C" {
#endif
int INIT_LEXER(FILE *input);
char *LEXER(void);
extern char *TRANSIT;
#ifdef __cplusplus
}
#endif

char *TRANSIT;

/* Lines and columns are counted in a wider type than int; LINE and COLUMN stop at the largest int. */
typedef unsigned long long morv_count;

static struct morv_scanner {
    morv_state *next;        /* direct table: next[state * 256 + byte], MORV_DEAD where no transition */
    int *accept;             /* accepting rule of each state, 0 for none */
    unsigned char *exits;    /* 1 when a state has a transition at all */
    FILE *input;
    int fd;                  /* -1: a stream without a descriptor, read through fread */
    int started;             /* INIT_LEXER has run */
    int ended;               /* end of input, read error or failed start: LEXER returns 0 from now on */
    int failed;              /* a read error or a failed start ended the input */
    unsigned char *buffer;   /* size + 1 bytes: the spare byte lets a token at the very end be NUL-terminated */
    size_t size;
    size_t start;            /* first byte not yet consumed */
    size_t fill;             /* end of the bytes read */
    int held;                /* buffer[start] holds the NUL that ends TRANSIT; held_byte is the byte it replaced */
    unsigned char held_byte;
    size_t length;           /* length of TRANSIT, NUL bytes inside it included */
    morv_count line;         /* line and column of buffer[start] */
    morv_count column;
} morv_scan;

static char morv_empty[1];

static int morv_int(morv_count count)
{
    return count > (morv_count)INT_MAX ? INT_MAX : (int)count;
}

/* Writes the listing form of byte c, at most four characters and a NUL, into out. */
static void morv_escape_byte(unsigned char c, char *out)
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

/* Loads the DFA_TABLE_SIZE pairs of the table file, one "code target" line each, into DFA_TABLE. */
static int morv_load_pairs(void)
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
        if ((strchr(line, '\n') == 0 && !feof(file)) || !morv_parse_pair(line, DFA_TABLE[count])) {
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
static int morv_build_row(int s)
{
    int first = DFA_STATES[s][1], count = DFA_STATES[s][2], k;
    morv_state *row = morv_scan.next + (size_t)s * 256;
    if (DFA_STATES[s][0] < 0 || first < 0 || count < 0 || first > MORV_PAIRS - count) return morv_damaged("state", s);
    morv_scan.accept[s] = DFA_STATES[s][0];
    for (k = first; k < first + count; k++) {
        int code = DFA_TABLE[k][0], target = DFA_TABLE[k][1], byte = code < 0 ? code + 256 : code;
        if (code < -128 || code > 255 || target < 0 || target >= TOTAL_DFA) return morv_damaged("pair", k);
        if (row[byte] == MORV_DEAD) row[byte] = (morv_state)target;
    }
    return 0;
}

#ifdef _NO_CASE
/* The letters a to z are matched as A to Z: their entries become copies of the upper-case ones. */
static void morv_fold_rows(void)
{
    int s, c;
    for (s = 0; s < TOTAL_DFA; s++) {
        morv_state *row = morv_scan.next + (size_t)s * 256;
        for (c = 'a'; c <= 'z'; c++) row[c] = row[c - 'a' + 'A'];
    }
}
#endif

static void morv_mark_exits(void)
{
    int s, c;
    for (s = 0; s < MORV_STATES; s++) {
        const morv_state *row = morv_scan.next + (size_t)s * 256;
        for (c = 0; c < 256 && row[c] == MORV_DEAD; c++) continue;
        morv_scan.exits[s] = c < 256;
    }
}

static void morv_free_tables(void)
{
    free(morv_scan.next);
    free(morv_scan.accept);
    free(morv_scan.exits);
    morv_scan.next = 0;
    morv_scan.accept = 0;
    morv_scan.exits = 0;
}

static int morv_build_tables(void)
{
    size_t cells = (size_t)MORV_STATES * 256, i;
    int s;
#ifdef DFA_TABLE_FILE
    if (morv_load_pairs() != 0) return -1;
#endif
    morv_scan.next = (morv_state *)malloc(cells * sizeof *morv_scan.next);
    morv_scan.accept = (int *)calloc(MORV_STATES, sizeof *morv_scan.accept);
    morv_scan.exits = (unsigned char *)calloc(MORV_STATES, 1);
    if (morv_scan.next == 0 || morv_scan.accept == 0 || morv_scan.exits == 0) {
        fprintf(stderr, "out of memory for the scanner tables\n");
        morv_free_tables();
        return -1;
    }
    for (i = 0; i < cells; i++) morv_scan.next[i] = MORV_DEAD;
    for (s = 0; s < TOTAL_DFA; s++) {
        if (morv_build_row(s) != 0) {
            morv_free_tables();
            return -1;
        }
    }
#ifdef _NO_CASE
    morv_fold_rows();
#endif
    morv_mark_exits();
    return 0;
}

/* Appends the next block of input behind the buffered bytes; 0 at the end of the input or after a read error. */
static int morv_read_block(void)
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
static int morv_grow_buffer(void)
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
static int morv_read_more(void)
{
    size_t kept = morv_scan.fill - morv_scan.start;
    if (morv_scan.ended) return 0;
    if (morv_scan.start > 0) {
        memmove(morv_scan.buffer, morv_scan.buffer + morv_scan.start, kept);
        morv_scan.start = 0;
        morv_scan.fill = kept;
    }
    if (morv_scan.fill == morv_scan.size && !morv_grow_buffer()) return 0;
    return morv_read_block();
}

/* Follows the direct table from buffer[start], of which at least one byte is there, as far as it goes. Returns the
   rule of the longest accepted text of at least one byte (0 for none) and its length in *length. */
static int morv_match(size_t *length)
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
        if (!morv_scan.exits[state] || !morv_read_more()) break;
        text = morv_scan.buffer + morv_scan.start;
        avail = morv_scan.fill - morv_scan.start;
    }
    *length = matched;
    return rule;
}

/* Counts lines and columns over consumed bytes: every byte is one column, a line feed starts the next line. */
static void morv_advance(const unsigned char *text, size_t length)
{
    const unsigned char *end = text + length, *feed;
    while ((feed = (const unsigned char *)memchr(text, '\n', (size_t)(end - text))) != 0) {
        morv_scan.line++;
        morv_scan.column = 1;
        text = feed + 1;
    }
    morv_scan.column += (morv_count)(end - text);
}

static void morv_skip_unexpected(void)
{
    unsigned char *byte = morv_scan.buffer + morv_scan.start;
    char escaped[5];
    morv_escape_byte(*byte, escaped);
    fprintf(stderr, "%d:%d: unexpected character %s\n", morv_int(morv_scan.line), morv_int(morv_scan.column), escaped);
    morv_advance(byte, 1);
    morv_scan.start++;
}

/* Makes the next length bytes the token: TRANSIT, LINE and COLUMN. */
static void morv_take_text(size_t length)
{
    unsigned char *text = morv_scan.buffer + morv_scan.start;
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    morv_advance(text, length);
    morv_scan.start += length;
    morv_scan.held_byte = text[length];
    morv_scan.held = 1;
    text[length] = 0;
    morv_scan.length = length;
    TRANSIT = (char *)text;
}

static void morv_release_text(void)
{
    if (morv_scan.held) morv_scan.buffer[morv_scan.start] = morv_scan.held_byte;
    morv_scan.held = 0;
}

static char *morv_no_text(void)
{
    morv_empty[0] = 0;
    TRANSIT = morv_empty;
    morv_scan.length = 0;
    return 0;
}

static int morv_fail_start(void)
{
    morv_scan.ended = 1;
    morv_scan.failed = 1;
    return -1;
}

int INIT_LEXER(FILE *input)
{
    morv_scan.started = 1;
    morv_scan.input = input != 0 ? input : stdin;
    morv_scan.start = 0;
    morv_scan.fill = 0;
    morv_scan.held = 0;
    morv_scan.ended = 0;
    morv_scan.failed = 0;
    morv_scan.line = MORV_TEST_LINE_START;
    morv_scan.column = MORV_TEST_COLUMN_START;
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    morv_no_text();
    if (morv_scan.next == 0 && morv_build_tables() != 0) return morv_fail_start();
    if (morv_scan.buffer == 0) {
        morv_scan.buffer = (unsigned char *)malloc(MORV_BLOCK + 1);
        if (morv_scan.buffer == 0) {
            fprintf(stderr, "out of memory for the input buffer\n");
            return morv_fail_start();
        }
        morv_scan.size = MORV_BLOCK;
    }
    morv_scan.fd = -1;
#ifdef MORV_POSIX_READ
    morv_scan.fd = fileno(morv_scan.input);
#endif
    return 0;
}

char *LEXER(void)
{
    if (!morv_scan.started) INIT_LEXER(0);
    for (;;) {
        size_t length;
        int rule;
        char *value;
        morv_release_text();
        if (morv_scan.start == morv_scan.fill && !morv_read_more()) return morv_no_text();
        rule = morv_match(&length);
        if (rule == 0) {
            morv_skip_unexpected();
            continue;
        }
        morv_take_text(length);
        value = TRANSITION_ACTION(rule);
        if (value != 0) return value;
    }
}
