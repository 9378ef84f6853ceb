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
    MORV_STEPS(walk.p - walk.token);
    return morv_walk_back(MORV_ARG_ walk.token, walk.p, accepted);
}

