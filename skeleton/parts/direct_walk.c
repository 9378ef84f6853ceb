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

/* Ends a walk that stopped at stop after its longest accepted text ended at last in state (the start state for no
   text): the pairs it passed behind that text lead nowhere, so they go into the memo. */
static void morv_remember_failure(MORV_SELF_ morv_cell state, const unsigned char *last, const unsigned char *stop)
{
    for (; last < stop; last++) {
        state = morv_step(state, *last);
        MORV_STEPS(1);
        morv_memo_add(MORV_ARG_ state, morv_scan.moved + (morv_count)(last + 1 - morv_scan.buffer));
    }
}

/* A walk that stopped at stop in a state that does not accept: walks from the token's first byte once more to find its
   longest accepted text, and puts the pairs behind that into the memo. */
MORV_COLD static size_t morv_walk_back(MORV_SELF_ const unsigned char *token, const unsigned char *stop, morv_cell *accepted)
{
    const unsigned char *p = token, *last = token;
    morv_cell state = 0, row = 0;
    *accepted = 0;
    while (p < stop) {
        state = morv_step(state, *p++);
        MORV_STEPS(1);
        if (MORV_ACCEPTING(morv_state_info[state])) {
            last = p;
            row = state;
            *accepted = morv_state_info[state];
        }
    }
    morv_remember_failure(MORV_ARG_ row, last, stop);
    return (size_t)(last - token);
}

/* The walk while the memo holds pairs: a step through the range tables for every byte, and a pair in the memo ends
   the walk. Returns the length of the longest accepted text and its state's information word in *accepted. */
MORV_COLD static size_t morv_checked_walk(MORV_SELF_ morv_cell *accepted)
{
    size_t p = morv_scan.start, last = p;
    morv_cell state = 0, to, row = 0;
    *accepted = 0;
    for (;;) {
        while (p < morv_scan.fill) {
            to = morv_step(state, morv_scan.buffer[p]);
            if (to == MORV_DEAD_ROW) goto stopped;
            p++;
            MORV_STEPS(1);
            state = to;
            if (MORV_ACCEPTING(morv_state_info[state])) {
                last = p;
                row = state;
                *accepted = morv_state_info[state];
            } else if (morv_memo_holds(MORV_ARG_ state, morv_scan.moved + p)) {
                goto stopped;
            }
        }
        if (!(morv_state_info[state] & MORV_EXITS)) break;
        if (!morv_refill(MORV_ARG_ &p, &last)) break;
    }
stopped:
    morv_remember_failure(MORV_ARG_ row, morv_scan.buffer + last, morv_scan.buffer + p);
    return last - morv_scan.start;
}

/* Reads more input behind the walk, which a state's code handed back at the end of the bytes read, and moves the walk
   with the bytes. */
MORV_COLD static void morv_fill(MORV_SELF_ struct morv_walk *walk)
{
    size_t walked = (size_t)(walk->p - walk->token);
    morv_scan.start = (size_t)(walk->token - morv_scan.buffer);
    morv_read_more(MORV_ARG);
    walk->token = morv_scan.buffer + morv_scan.start;
    walk->p = walk->token + walked;
    walk->end = morv_scan.buffer + morv_scan.fill;
}

/* Runs the automaton's code from token, of which at least one byte is there. Each function of the code returns the
   state to go on in, or the complement of the state it stopped in. A stop at the end of the bytes read reads more and
   enters that state again; a token of a rule whose action is empty is passed over, and the walk goes on from the start
   state. Returns the length of the longest accepted text of at least one byte (0 for none, or for the end of the input)
   and its state's information word in *accepted; leaves the token's position in morv_scan.start. */
static size_t morv_match(MORV_SELF_ const unsigned char *token, morv_cell *accepted)
{
    struct morv_walk walk;
    int state = 0;
    walk.token = walk.p = token;
    walk.end = morv_scan.buffer + morv_scan.fill;
    for (;;) {
        /* The one call of the first function, which the compiler may put in line. */
        if (state < MORV_CHUNK) state = morv_code0(MORV_ARG_ &walk, state);
        else state = morv_code[state / MORV_CHUNK](MORV_ARG_ &walk, state);
        if (state >= 0) continue;
        state = ~state;
        walk.info = morv_state_info[state];
        if (walk.p == walk.end && (walk.info & MORV_EXITS)) {
            morv_fill(MORV_ARG_ &walk);
            if (walk.p < walk.end) continue;
        }
        if (!MORV_ACCEPTING(walk.info) || walk.p == walk.token) break;
        if (!MORV_QUIET(walk.info) || !morv_pass_quiet(MORV_ARG_ walk.token, walk.p, walk.info)) {
            morv_scan.start = (size_t)(walk.token - morv_scan.buffer);
            MORV_STEPS(walk.p - walk.token);
            *accepted = walk.info;
            return (size_t)(walk.p - walk.token);
        }
        walk.token = walk.p;
        state = 0;
    }
    morv_scan.start = (size_t)(walk.token - morv_scan.buffer);
    MORV_STEPS(walk.p - walk.token);
    return morv_walk_back(MORV_ARG_ walk.token, walk.p, accepted);
}

