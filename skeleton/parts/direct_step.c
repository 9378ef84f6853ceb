/* Nothing to build: the automaton is code and constant tables. */
static int morv_prepare(MORV_SELF)
{
#ifdef MORV_REENTRANT
    (void)morv_self;
#endif
    return 0;
}

#ifdef MORV_REENTRANT
/* Nor anything to free when an instance goes. */
static void morv_free_tables(MORV_SELF)
{
    (void)morv_self;
}
#endif

/* The state that state reaches on byte, through the range tables (which hold each target plus 1, 0 for none);
   MORV_DEAD_ROW where it has no transition. */
static morv_cell morv_step(morv_cell state, unsigned char byte)
{
    unsigned k = morv_range_first[state], end = morv_range_first[state + 1];
    while (k + 1 < end && morv_range_low[k + 1] <= byte) k++;
    return (morv_cell)morv_range_to[k] - 1;
}

