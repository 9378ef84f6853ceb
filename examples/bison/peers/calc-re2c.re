#include <stdio.h>
#include <stdlib.h>
#include "calc.tab.h"

static char input[1 << 20];
static const char *cursor, *limit;
static int line = 1, column = 1;

static void locate(const char *start)
{
    yylloc.first_line = yylloc.last_line = line;
    yylloc.first_column = column;
    yylloc.last_column = column + (int)(cursor - start) - 1;
    column += (int)(cursor - start);
}

int yylex(void)
{
    const char *start, *marker;
    if (cursor == 0) {
        limit = input + fread(input, 1, sizeof input - 1, stdin);
        cursor = input;
    }
    for (;;) {
        start = cursor;
        /*!re2c
        re2c:define:YYCTYPE = char;
        re2c:define:YYCURSOR = cursor;
        re2c:define:YYMARKER = marker;
        re2c:yyfill:enable = 0;
        [0-9]+ ("." [0-9]+)? { locate(start); yylval = atof(start); return NUMBER; }
        [-+*/()]             { locate(start); return *start; }
        "\n"                 { locate(start); line++; column = 1; return '\n'; }
        [ \t]+               { column += (int)(cursor - start); continue; }
        "\x00"               { if (start == limit) return 0; locate(start); return YYUNDEF; }
        *                    { locate(start); return YYUNDEF; }
        */
    }
}
