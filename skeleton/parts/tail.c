#ifdef MORV_REENTRANT
/* A new instance carrying the caller's pointer extra, not started yet; 0 without memory. Its bound on a token's length */
/* is MORV_MAX_TOKEN, where that is defined. */
LEXER_STATE *CREATE_LEXER_EXTRA(void *extra)
{
    LEXER_STATE *scanner = (LEXER_STATE *)calloc(1, sizeof *scanner);
    if (scanner == 0) return 0;
    scanner->caller.token.text = scanner->empty;
    scanner->caller.extra = extra;
#ifdef MORV_LIMITED
    scanner->limit = (size_t)(MORV_MAX_TOKEN);
#endif
    return scanner;
}

LEXER_STATE *CREATE_LEXER(void)
{
    return CREATE_LEXER_EXTRA(0);
}

void SET_LEXER_EXTRA(LEXER_STATE *scanner, void *extra)
{
    scanner->caller.extra = extra;
}

void *LEXER_EXTRA(LEXER_STATE *scanner)
{
    return scanner->caller.extra;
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
