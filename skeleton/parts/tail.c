#ifdef MORV_REENTRANT
/* A new instance, not started yet; 0 without memory. */
LEXER_STATE *CREATE_LEXER(void)
{
    LEXER_STATE *scanner = (LEXER_STATE *)calloc(1, sizeof *scanner);
    if (scanner != 0) scanner->token.text = scanner->empty;
    return scanner;
}

/* Frees the instance and everything it took; it does not close its input. */
void DESTROY_LEXER(LEXER_STATE *morv_self)
{
    if (morv_self == 0) return;
    morv_free_tables(MORV_ARG);
    free(morv_scan.in_place ? morv_scan.own : morv_scan.buffer);
    free(morv_scan.memo_rows);
    free(morv_scan.memo);
    free(morv_self);
}
#else
int MORV_LINE_OF(void)
{
    return LINE;
}

int MORV_COLUMN_OF(void)
{
    return COLUMN;
}
#endif
