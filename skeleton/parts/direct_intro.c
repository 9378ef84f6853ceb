/* ------------------------------------------------------------------------------------------------------------------ */
/* The scanner body of direct code (--direct). The automaton above is C code: one block per state, whose tests send   */
/* each byte to the block of the next state. LEXER itself is the first function of that code: it walks each token     */
/* from the start state (under GNU C the start state's block jumps through a table of addresses), passes over the     */
/* tokens of rules whose action does nothing without leaving the code, looks a token's text up among the literal      */
/* rules taken out of the code of a large automaton, and takes the token with its longest accepted text; the states   */
/* of a large automaton stand in functions of MORV_CHUNK states each beside it. The bytes read end in a NUL, so a     */
/* block looks for more input only where it meets a NUL: when that NUL is the end of the bytes read, LEXER reads more */
/* and enters the same state again. Reading, the memo of the states and positions that already led to no accepted     */
/* text (a walk through the state and step tables above while it holds pairs), the line and column counts and the    */
/* messages are those of the table scanner, made from the same source.                                                */
/* ------------------------------------------------------------------------------------------------------------------ */
