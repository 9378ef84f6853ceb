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
    struct morv_token *token = &morv_scan.caller.token;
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

/* LEXER's end of the input: the token at hand is the empty text at the place behind the last byte, and 0 is returned. */
static MORV_VALUE morv_input_ended(MORV_SELF)
{
    LINE = morv_int(morv_scan.line);
    COLUMN = morv_int(morv_scan.column);
    morv_no_text(MORV_ARG);
    MORV_LOCATE(1);
    return 0;
}

/* LEXER where the bytes ran out before a token: the end of the input, or MORV_MORE_INPUT while the input in pieces
   goes on; the token at hand is the empty text at the place behind the last byte taken. */
static MORV_VALUE morv_no_token(MORV_SELF)
{
    MORV_VALUE ended = morv_input_ended(MORV_ARG);
    if (!morv_scan.waiting) return ended;
    morv_scan.waiting = 0;
    return MORV_MORE_INPUT;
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

