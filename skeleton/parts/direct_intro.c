/* ------------------------------------------------------------------------------------------------------------------ */
/* The scanner body of direct code (--direct). The automaton above is C code: one block per state, whose tests send   */
/* each byte to the block of the next state, in functions of at most MORV_CHUNK states each; morv_match runs them     */
/* from the start state and takes the longest accepted text. The bytes read end in a NUL, so a block looks for more   */
/* input only where it meets a NUL: when that NUL is the end of the bytes read, the function hands its state back,    */
/* morv_match reads more and enters the same state again. Reading, the memo of the states and positions that already  */
/* led to no accepted text (a walk through the state and range tables above while it holds pairs), the line and       */
/* column counts and the messages are those of the table scanner, made from the same source.                         */
/* ------------------------------------------------------------------------------------------------------------------ */
