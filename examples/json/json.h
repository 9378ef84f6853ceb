/* What the JSON parser finds in one text, and the function that parses one. */
#include <stddef.h>
#include <stdio.h>

struct json_summary {
    const char *name;    /* of the input, for the messages */
    long values;         /* every value, nested ones included */
    int depth, deepest;  /* of arrays and objects */
    double sum;          /* of the numbers */
    size_t string_bytes; /* between the quotes, escapes as written */
};

/* Parses one JSON text from input: 0 when it is well formed, 1 after a syntax error (reported on standard error as
   NAME:LINE:COLUMN: message), 2 when the input could not be read. Each call has a scanner and a parser of its own. */
int parse_json(FILE *input, struct json_summary *summary);
