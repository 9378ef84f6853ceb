/* The walk of the next token, from *token, of which at least one byte is there: through the automaton's code, or step by
   step while the memo holds pairs. Returns the length of its longest accepted text and the information word of that
   text's state in *info, 0 for none; moves *token with the buffered bytes. */
static size_t morv_token_walk(MORV_SELF_ unsigned char **token, morv_cell *info)
{
    size_t length;
    if (morv_scan.memo_count > 0 && morv_memo_ahead(MORV_ARG_ *token)) {
        length = morv_checked_walk(MORV_ARG_ info);
    } else {
        length = morv_match(MORV_ARG_ *token, info);
    }
    *token = morv_scan.buffer + morv_scan.start;
    return length;
}

