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

/* The state that state reaches on byte (MORV_DEAD_ROW where it has no transition), through the tables of the slow paths,
   which hold each target plus 1, 0 for none: the target of the byte's class, or of a small automaton; of a large one,
   that of the last of the state's runs of bytes that starts at or before byte (the first starts at byte 0), by a
   binary search. */
static morv_cell morv_step(morv_cell state, unsigned char byte)
{
#ifdef MORV_STEP_CLASSES
    return (morv_cell)morv_step_to[state * MORV_STEP_CLASSES + morv_step_class[byte]] - 1;
#else
    unsigned low = morv_range_first[state], high = morv_range_first[state + 1];
    while (high - low > 1) {
        unsigned middle = low + (high - low) / 2;
        if (morv_range_low[middle] <= byte) low = middle;
        else high = middle;
    }
    return (morv_cell)morv_range_to[low] - 1;
#endif
}
