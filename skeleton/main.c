/* ------------------------------------------------------------------------------------------------------------------ */
/* The main function: prints the token listing of the file named by its one argument, or of standard input without   */
/* one, as a line LINE:COLUMN<tab>VALUE<tab>TEXT for every value that LEXER returns. Exit status 0 at the end of the   */
/* input; 1 when the file cannot be opened, the scanner cannot start, the input ended in a read error or the listing */
/* could not be written.                                                                                              */
/* ------------------------------------------------------------------------------------------------------------------ */

/* Writes text with backslash, tab, line feed, carriage return and the bytes below 32 or from 127 up escaped. */
static void morv_put_escaped(FILE *out, const unsigned char *text, size_t length)
{
    size_t i, plain = 0;
    char escaped[5];
    for (i = 0; i < length; i++) {
        unsigned char c = text[i];
        if (c >= 32 && c < 127 && c != '\\') continue;
        fwrite(text + plain, 1, i - plain, out);
        morv_escape_byte(c, escaped);
        fputs(escaped, out);
        plain = i + 1;
    }
    fwrite(text + plain, 1, length - plain, out);
}

/* LEXER as the listing calls it: under --bison-bridge with a value and a location of the listing's own. */
#ifdef MORV_BISON_BRIDGE
#ifdef MORV_REENTRANT
#define MORV_NEXT_VALUE() LEXER(&bridge_value, &bridge_location, morv_self)
#else
#define MORV_NEXT_VALUE() LEXER(&bridge_value, &bridge_location)
#endif
#else
#define MORV_NEXT_VALUE() LEXER(MORV_ARG)
#endif

int main(int argc, char **argv)
{
    FILE *input = 0;
    MORV_VALUE value;
    int status = 0;
#ifdef MORV_REENTRANT
    LEXER_STATE *morv_self;
#endif
#ifdef MORV_BISON_BRIDGE
    MORV_STYPE bridge_value;
    MORV_LTYPE bridge_location;
#endif
    if (argc > 2) {
        fprintf(stderr, "usage: %s [file]\n", argv[0]);
        return 1;
    }
    if (argc == 2) {
        input = fopen(argv[1], "rb");
        if (input == 0) {
            fprintf(stderr, "cannot open %s: %s\n", argv[1], strerror(errno));
            return 1;
        }
    }
#ifdef MORV_REENTRANT
    morv_self = CREATE_LEXER();
    if (morv_self == 0) {
        fprintf(stderr, "out of memory for the scanner\n");
        if (input != 0) fclose(input);
        return 1;
    }
#endif
    if (INIT_LEXER(MORV_ARG_ input) != 0) status = 1;
    while (status == 0 && (value = MORV_NEXT_VALUE()) != 0) {
#ifdef MORV_TOKEN_CODES
        printf("%d:%d\t%d\t", LINE, COLUMN, value);
#else
        printf("%d:%d\t%s\t", LINE, COLUMN, value);
#endif
        morv_put_escaped(stdout, (const unsigned char *)TRANSIT, morv_scan.length);
        putchar('\n');
    }
    if (morv_scan.failed) status = 1;
#ifdef MORV_TEST_STEPS
    fprintf(stderr, "%llu table steps\n", morv_scan.steps);
#endif
#ifdef MORV_REENTRANT
    DESTROY_LEXER(morv_self);
#endif
    if (input != 0) fclose(input);
    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "cannot write the token listing\n");
        status = 1;
    }
    return status;
}
