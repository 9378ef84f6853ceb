
/* Input in pieces: the scanner never reads; the caller hands it the bytes as they arrive, cut anywhere, and marks the
   end. LEXER returns the tokens that the bytes handed in complete, and MORV_MORE_INPUT where the next token may go on
   past them; its next call goes on where the walk stopped. */
int INIT_LEXER_PIECES(MORV_SELF)
{
    if (INIT_LEXER(MORV_ARG_ stdin) != 0) return -1;
    morv_scan.input = 0;
    morv_scan.fd = -1;
    morv_scan.buffer[0] = 0;
    morv_scan.pieces = MORV_PIECES_OPEN;
    return 0;
}

/* Makes room for length more bytes behind the bytes handed in: drops the bytes taken before the token at hand (whose
   text moves with the rest) and doubles the buffer while the bytes kept and the new ones would fill more than half of
   it, so that every byte is moved a bounded number of times on average. 0, after a message, without memory. */
static int morv_make_room(MORV_SELF_ size_t length)
{
    int holds = morv_scan.held != &morv_scan.held_byte;
    size_t text = holds ? (size_t)((unsigned char *)TRANSIT - morv_scan.buffer) : 0;
    size_t held = holds ? (size_t)(morv_scan.held - morv_scan.buffer) : 0, from = holds ? text : morv_scan.start;
    size_t kept = morv_scan.fill - from, size = morv_scan.size;
    unsigned char *buffer = morv_scan.buffer;
    while (kept + length > size / 2 && size <= ((size_t)-1 - 1) / 4) size *= 2;
    if (kept + length <= size / 2 && size > morv_scan.size) buffer = (unsigned char *)realloc(buffer, size + 1);
    if (kept + length > size / 2 || buffer == 0) {
        fprintf(stderr, "%d:%d: out of memory for the input handed in\n", morv_int(morv_scan.line),
                morv_int(morv_scan.column));
        return 0;
    }
    if (from > 0) memmove(buffer, buffer + from, kept);
    morv_scan.buffer = buffer;
    morv_scan.size = size;
    if (holds) {
        TRANSIT = (char *)buffer + (text - from);
        morv_scan.held = buffer + (held - from);
    }
    morv_scan.moved += from;
    morv_scan.start -= from;
    morv_scan.fill = kept;
    return 1;
}

/* Hands the scanner the next length bytes of the input (NUL bytes allowed); 0, or -1 when the scanner takes no input
   in pieces (not started by INIT_LEXER_PIECES, its end already marked, or the input ended) or memory runs out (after a
   message; the input then ends, and INPUT_FAILED tells it). */
int FEED_LEXER(MORV_SELF_ const char *bytes, size_t length)
{
    unsigned char *into;
    if (morv_scan.pieces != MORV_PIECES_OPEN || morv_scan.ended) return -1;
    if (length == 0) return 0;
    if (length > morv_scan.size - morv_scan.fill && !morv_make_room(MORV_ARG_ length)) {
        morv_scan.ended = 1;
        morv_scan.failed = 1;
        return -1;
    }
    into = morv_scan.buffer + morv_scan.fill;
    memcpy(into, bytes, length);
    morv_scan.fill += length;
    morv_scan.buffer[morv_scan.fill] = 0;
    /* The text at hand ended with the bytes handed in before: its NUL stays until the next LEXER puts back the byte
       it covers, the first one handed in now. */
    if (morv_scan.held == into) {
        morv_scan.held_byte = *into;
        *into = 0;
    }
    return 0;
}

/* Marks the end of the input in pieces: LEXER takes the last token and then returns 0. 0, or -1 when the scanner
   takes no input in pieces. */
int FEED_LEXER_END(MORV_SELF)
{
    if (morv_scan.pieces == 0) return -1;
    morv_scan.pieces = MORV_PIECES_CLOSED;
    return 0;
}

#ifdef MORV_MORE_TEXT
const char MORV_MORE_TEXT[] = "more input needed";
#endif
