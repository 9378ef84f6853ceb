int INIT_LEXER(FILE *input)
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
    morv_memo_clear();
    morv_no_text();
    if (morv_prepare() != 0) return morv_fail_start();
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

