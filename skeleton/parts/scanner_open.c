MORV_SCANNER {
#ifdef MORV_REENTRANT
    struct morv_caller caller; /* first: TRANSIT, LINE, COLUMN and EXTRA are its fields */
#ifdef MORV_LIMITED
    size_t limit;            /* the longest token allowed (SET_TOKEN_LIMIT) */
#endif
    char empty[1];           /* TRANSIT after the end of the input */
#endif
