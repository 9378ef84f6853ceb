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

MORV_COLD static void morv_skip_unexpected(void)
{
    unsigned char *byte = morv_scan.buffer + morv_scan.start;
    char escaped[5];
    morv_escape_byte(*byte, escaped);
    fprintf(stderr, "%d:%d: unexpected character %s\n", morv_int(morv_scan.line), morv_int(morv_scan.column), escaped);
    morv_scan.column = *byte == '\n' ? 1 : morv_scan.column + 1;
    morv_scan.line += *byte == '\n';
    morv_scan.start++;
}

static void morv_release_text(void)
{
    *morv_scan.held = morv_scan.held_byte;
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

