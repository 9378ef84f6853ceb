/* libFuzzer entry point for a generated scanner: the input bytes are one
   stream to scan. Compiled together with the generated file (made with -n
   and the default version number 0), which it includes to see LINE and
   COLUMN. Besides the sanitizers it checks that positions only move
   forward, that there are no more tokens than bytes, and that the end of
   the input stays the end; then it scans the same bytes handed in as input
   in pieces, cut where the bytes themselves say, and checks that it gives
   the same tokens. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "lexer.c"

static void fail(const char *what)
{
    fprintf(stderr, "scanner fuzz: %s\n", what);
    abort();
}

/* One token as the whole scan saw it. */
struct seen {
    char *value;
    int line, column;
    size_t length;
    unsigned long hash;
};

static unsigned long text_hash(const char *text, size_t length)
{
    unsigned long hash = 5381;
    size_t i;
    for (i = 0; i < length; i++) hash = hash * 33 + (unsigned char)text[i];
    return hash;
}

/* The same bytes in pieces of 1 to 16 bytes, each length taken from the byte at the cut: the tokens of the whole
   scan, in order, and then the end. */
static void check_pieces(const uint8_t *data, size_t size, const struct seen *tokens, size_t count)
{
    size_t at = 0, next = 0;
    char *value;
    if (morv_pieces_init_lexer0() != 0) fail("morv_pieces_init_lexer0 failed");
    for (;;) {
        value = lexer0();
        if (value == MORV_MORE_INPUT) {
            size_t piece = at < size ? 1 + data[at] % 16u : 0;
            if (piece > size - at) piece = size - at;
            if (piece == 0 ? morv_feed_end_init_lexer0() != 0 : morv_feed_init_lexer0((const char *)data + at, piece) != 0)
                fail("handing in a piece failed");
            at += piece;
            continue;
        }
        if (value == 0) break;
        if (next == count) fail("more tokens in pieces");
        if (value != tokens[next].value || line0 != tokens[next].line || column0 != tokens[next].column ||
            morv_scan.length != tokens[next].length || text_hash(transit0, morv_scan.length) != tokens[next].hash)
            fail("another token in pieces");
        next++;
    }
    if (next != count) fail("fewer tokens in pieces");
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static struct seen tokens[1 << 16];
    FILE *input = tmpfile();
    long last_line = 0, last_column = 0;
    size_t count = 0;
    char *lexer_value;
    if (!input) fail("no temporary file");
    if (size && fwrite(data, 1, size, input) != size) fail("short write");
    rewind(input);
    if (init_lexer0(input) != 0) fail("init_lexer0 failed");
    while ((lexer_value = lexer0()) != 0) {
        if (!transit0) fail("no token text");
        if (line0 < last_line || (line0 == last_line && column0 <= last_column)) fail("position went back");
        last_line = line0;
        last_column = column0;
        if (count < sizeof tokens / sizeof *tokens) {
            tokens[count].value = lexer_value;
            tokens[count].line = line0;
            tokens[count].column = column0;
            tokens[count].length = morv_scan.length;
            tokens[count].hash = text_hash(transit0, morv_scan.length);
        }
        if (++count > size) fail("more tokens than bytes");
    }
    if (lexer0() != 0) fail("a value after the end");
    if (!transit0 || transit0[0] != '\0') fail("token text after the end");
    fclose(input);
    if (count <= sizeof tokens / sizeof *tokens) check_pieces(data, size, tokens, count);
    return 0;
}
