/* With MORV_TRACE defined the scanner writes one line per token to MORV_TRACE_STREAM (standard error unless the program */
/* names another stream): LINE:COLUMN, the rule (with the table of --rule-table also the rule's line in the */
/* specification and its pattern), the text escaped as the listing escapes it, and whether the action returned a */
/* value; a byte at which no token starts gives the line LINE:COLUMN<tab>unexpected<tab>C. Every token then goes */
/* through its action, also one whose action is empty. Without MORV_TRACE nothing here makes code. */
#ifdef MORV_TRACE
#ifndef MORV_TRACE_STREAM
#define MORV_TRACE_STREAM stderr
#endif
#undef MORV_QUIET
#define MORV_QUIET(info) 0

static void morv_trace_text(FILE *out, const unsigned char *text, size_t length)
{
    char escaped[5];
    size_t i;
    for (i = 0; i < length; i++) {
        morv_escape_byte(text[i], escaped);
        fputs(escaped, out);
    }
}

MORV_COLD static void morv_trace_token(MORV_SELF_ int rule, int returned)
{
    FILE *out = MORV_TRACE_STREAM;
    fprintf(out, "%d:%d\trule %d", LINE, COLUMN, rule);
#ifdef MORV_RULE_LINES
    fprintf(out, " (line %d: %s)", MORV_RULE_LINES[rule].line, MORV_RULE_LINES[rule].pattern);
#endif
    putc('\t', out);
    morv_trace_text(out, (const unsigned char *)TRANSIT, morv_scan.length);
    fputs(returned ? "\treturned\n" : "\tno value\n", out);
}

MORV_COLD static void morv_trace_unexpected(MORV_SELF)
{
    FILE *out = MORV_TRACE_STREAM;
    if (morv_scan.start >= morv_scan.fill) return;
    fprintf(out, "%d:%d\tunexpected\t", morv_int(morv_scan.line), morv_int(morv_scan.column));
    morv_trace_text(out, morv_scan.buffer + morv_scan.start, 1);
    putc('\n', out);
}
#define MORV_TRACE_TOKEN(rule, returned) morv_trace_token(MORV_ARG_ rule, returned)
#define MORV_TRACE_UNEXPECTED() morv_trace_unexpected(MORV_ARG)
#define MORV_HAND_BACK(length) ((void)(length), 1)
#else
#define MORV_TRACE_TOKEN(rule, returned) ((void)0)
#define MORV_TRACE_UNEXPECTED() ((void)0)
/* Whether a token of a rule whose action is empty goes back to LEXER rather than being passed over in the walk. */
#define MORV_HAND_BACK(length) MORV_PAST_LIMIT(length)
#endif
