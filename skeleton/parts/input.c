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
#ifdef _WIN32
    /* Windows: the input in binary mode, so that a Ctrl-Z or a CR LF reaches the scanner as it does elsewhere,
       and read by _read, which gives what a pipe or a console line holds instead of waiting for a whole block. */
    if (morv_scan.input != 0 && _fileno(morv_scan.input) >= 0) {
        int __cdecl _setmode(int descriptor, int mode);
        int __cdecl _read(int descriptor, void *into, unsigned int count);
        int descriptor = _fileno(morv_scan.input);
        _setmode(descriptor, 0x8000 /* _O_BINARY */);
        got = (long)_read(descriptor, into, (unsigned int)(room < INT_MAX ? room : INT_MAX));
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

/* Input in pieces has no more bytes until the caller hands them in, or its end: 0 either way, and morv_scan.waiting
   tells the first from the second. */
static int morv_wait_for_piece(MORV_SELF)
{
    if (morv_scan.pieces == MORV_PIECES_OPEN) morv_scan.waiting = 1;
    else morv_scan.ended = 1;
    return 0;
}

/* A walk in state, walked bytes from its token's first byte, met the end of the bytes handed in while the input goes
   on: it stops there, to go on at the next LEXER. */
static void morv_pause_walk(MORV_SELF_ morv_cell state, size_t walked)
{
    morv_scan.ready = 0;
    morv_scan.pause.kind = MORV_PAUSED_WALK;
    morv_scan.pause.state = state;
    morv_scan.pause.walked = walked;
}

/* Moves the unconsumed bytes to the front, grows the buffer when they fill it, and reads more behind them. */
static int morv_read_more(MORV_SELF)
{
    size_t kept = morv_scan.fill - morv_scan.start;
    int more;
    /* The held byte is back in place by now, and the bytes are about to move. */
    morv_scan.held = &morv_scan.held_byte;
    if (morv_scan.ended) return 0;
#ifdef MORV_LIMITED
    /* The walk would go on past the longest token allowed: the scanner holds no more of it. */
    if (MORV_PAST_LIMIT(kept) && kept > 0) {
        morv_scan.ended = 1;
        morv_scan.failed = MORV_TOO_LONG;
        morv_scan.cut = 0;
        return 0;
    }
#endif
    if (morv_scan.pieces) return morv_wait_for_piece(MORV_ARG);
    if (morv_scan.start > 0) {
        memmove(morv_scan.buffer, morv_scan.buffer + morv_scan.start, kept);
        morv_scan.moved += morv_scan.start;
        morv_scan.start = 0;
        morv_scan.fill = kept;
    }
    more = (morv_scan.fill < morv_scan.size || morv_grow_buffer(MORV_ARG)) && morv_read_block(MORV_ARG);
    /* A NUL behind the bytes read: the scanner of direct code looks for more input only where it meets one. */
    morv_scan.buffer[morv_scan.fill] = 0;
    return more;
}

