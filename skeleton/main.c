/* ------------------------------------------------------------------------------------------------------------------ */
/* The main function: prints the token listing of the file named by its one argument, or of standard input without   */
/* one, as a line LINE:COLUMN<tab>VALUE<tab>TEXT for every value that LEXER returns. Exit status 0 at the end of the   */
/* input; 1 when the file cannot be opened, the scanner cannot start, the input ended in a read error or the listing */
/* could not be written.                                                                                              */
/* ------------------------------------------------------------------------------------------------------------------ */
int main(int argc, char **argv)
{
    FILE *input = 0;
    char *value;
    int status = 0;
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
    if (INIT_LEXER(input) != 0) status = 1;
    while (status == 0 && (value = LEXER()) != 0) {
        printf("%d:%d\t%s\t", LINE, COLUMN, value);
        morv_put_escaped(stdout, (const unsigned char *)TRANSIT, morv_scan.length);
        putchar('\n');
    }
    if (morv_scan.failed) status = 1;
    if (input != 0) fclose(input);
    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "cannot write the token listing\n");
        status = 1;
    }
    return status;
}
