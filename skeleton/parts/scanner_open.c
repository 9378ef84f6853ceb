MORV_SCANNER {
#ifdef MORV_REENTRANT
    struct morv_token token; /* first: TRANSIT, LINE and COLUMN are its fields */
    char empty[1];           /* TRANSIT after the end of the input */
#endif
