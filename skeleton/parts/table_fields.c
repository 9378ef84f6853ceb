    morv_cell *table;        /* rows of width cells, see morv_cell */
    unsigned char classes[256];
    unsigned char *stays;    /* 256 bytes for each looping state: 1 where a byte keeps it, 0 where it has none */
    morv_cell width;         /* cells in a row */
    morv_cell first_row;     /* the row of state 0, where every walk starts */
    morv_cell first_loop;    /* the first row of a state that loops on itself */
#ifdef MORV_TEST_PLAIN_WALK
    morv_state *next;        /* direct table: next[state * 256 + byte], MORV_DEAD where no transition */
    int *accept;             /* accepting rule of each state, 0 for none */
    unsigned char *exits;    /* 1 when a state has a transition at all */
#endif
