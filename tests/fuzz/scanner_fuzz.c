/* libFuzzer entry point for a generated scanner: the input bytes are one
   stream to scan. Compiled together with the generated file (made with -n
   and the default version number 0), which it includes to see LINE and
   COLUMN. Besides the sanitizers it checks that positions only move
   forward, that there are no more tokens than bytes, and that the end of
   the input stays the end. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "lexer.c"

static void fail(const char *what)
{
    fprintf(stderr, "scanner fuzz: %s\n", what);
    abort();
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *input = tmpfile();
    long last_line = 0, last_column = 0;
    size_t tokens = 0;
    if (!input) fail("no temporary file");
    if (size && fwrite(data, 1, size, input) != size) fail("short write");
    rewind(input);
    if (init_lexer0(input) != 0) fail("init_lexer0 failed");
    while (lexer0() != 0) {
        if (!transit0) fail("no token text");
        if (line0 < last_line || (line0 == last_line && column0 <= last_column)) fail("position went back");
        last_line = line0;
        last_column = column0;
        if (++tokens > size) fail("more tokens than bytes");
    }
    if (lexer0() != 0) fail("a value after the end");
    if (!transit0 || transit0[0] != '\0') fail("token text after the end");
    fclose(input);
    return 0;
}
