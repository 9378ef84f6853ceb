int INIT_LEXER(MORV_SELF_ FILE *input)
{
    morv_scan.started = 1;
    morv_scan.ready = 0;
    morv_scan.input = input != 0 ? input : stdin;
    morv_scan.start = 0;
    morv_scan.fill = 0;
    morv_scan.moved = 0;
    morv_scan.held = &morv_scan.held_byte;
    morv_scan.ended = 0;
    morv_scan.failed = 0;
    morv_scan.pieces = 0;
    morv_scan.waiting = 0;
    morv_scan.pause.kind = MORV_NOT_PAUSED;
#ifdef MORV_LIMITED
    morv_scan.cut = MORV_CUT_AT(MORV_LIMIT);
#endif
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
    if (morv_prepare(MORV_ARG) != 0) return morv_fail_start(MORV_ARG);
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
    morv_scan.ready = 1;
    return 0;
}

/* Input from memory: the buffer holds the whole input, length bytes, and there is nothing more to read. */
#define MORV_TAKE_BUFFER(length) \
    (morv_scan.input = 0, morv_scan.fd = -1, morv_scan.fill = (length), morv_scan.buffer[length] = 0, morv_scan.ended = 1, 0)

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

