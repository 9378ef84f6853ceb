#include <stdio.h>
#include <stdlib.h>
#include "json.tab.h"

struct scanner {
    char *text;
    const char *cursor, *limit;
    int line, column;
};

static void locate(struct scanner *s, YYLTYPE *at, const char *start)
{
    at->first_line = at->last_line = s->line;
    at->first_column = s->column;
    at->last_column = s->column + (int)(s->cursor - start) - 1;
    s->column += (int)(s->cursor - start);
}

int yylex(YYSTYPE *value, YYLTYPE *at, void *argument)
{
    struct scanner *s = (struct scanner *)argument;
    const char *start, *marker;
    for (;;) {
        start = s->cursor;
        /*!re2c
        re2c:define:YYCTYPE = "unsigned char";
        re2c:define:YYCURSOR = s->cursor;
        re2c:define:YYMARKER = marker;
        re2c:yyfill:enable = 0;
        digit = [0-9];
        hex = [0-9a-fA-F];
        number = "-"? ("0" | [1-9] digit*) ("." digit+)? ([eE] [-+]? digit+)?;
        string = ["] ([^"\\\x00-\x1f] | [\\] (["\\/bfnrt] | "u" hex{4}))* ["];
        number     { locate(s, at, start); value->number = strtod(start, 0); return NUMBER; }
        string     { locate(s, at, start); value->length = (size_t)(s->cursor - start) - 2; return STRING; }
        "true"     { locate(s, at, start); return TRUE; }
        "false"    { locate(s, at, start); return FALSE; }
        "null"     { locate(s, at, start); return NUL; }
        [{}\[\]:,] { locate(s, at, start); return *start; }
        [ \t\r]+   { s->column += (int)(s->cursor - start); continue; }
        "\n"       { s->line++; s->column = 1; continue; }
        "\x00"     { if (start < s->limit) { locate(s, at, start); return YYUNDEF; }
                     s->cursor = start; locate(s, at, start); at->last_column = at->first_column; return 0; }
        *          { locate(s, at, start); return YYUNDEF; }
        */
    }
}

int parse_json(FILE *input, struct json_summary *summary)
{
    struct scanner s = {0, 0, 0, 1, 1};
    size_t size = 0, room = 0;
    int status;
    for (;;) {
        char *bigger = size + 1 >= room ? (char *)realloc(s.text, room = 2 * room + 4096) : s.text;
        if (bigger == 0) {
            free(s.text);
            return 2;
        }
        s.text = bigger;
        size += fread(s.text + size, 1, room - size - 1, input);
        if (feof(input) || ferror(input)) break;
    }
    if (ferror(input)) {
        free(s.text);
        return 2;
    }
    s.text[size] = 0;
    s.cursor = s.text;
    s.limit = s.text + size;
    status = yyparse(&s, summary);
    free(s.text);
    return status;
}
