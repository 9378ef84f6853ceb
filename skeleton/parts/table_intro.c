/* ------------------------------------------------------------------------------------------------------------------ */
/* The scanner body. INIT_LEXER expands the state and pair tables above once into a direct table, one entry per state */
/* and input byte, and packs that into the table LEXER walks: bytes that every state treats alike share a class, each */
/* entry holds the offset of the next state's row, and the rows of states that loop on themselves come last, so that  */
/* one comparison tells such a state (or the dead entry); a state that loops runs a tight loop over the bytes that    */
/* keep it. LEXER reads its input in large blocks into a buffer that grows for long tokens, follows the table as far  */
/* as it goes and takes the longest accepted text: the row it stops in names its rule, and only a walk that stops in  */
/* a state that does not accept walks its bytes again; the state table already names the first-written rule among     */
/* those that accept a text. A memo of the states and positions that already led to no accepted text stops every      */
/* later walk that reaches one, which keeps scanning linear in the input. The token text stays in the buffer: the     */
/* byte behind it is held aside and replaced by a NUL until the next call.                                            */
/* ------------------------------------------------------------------------------------------------------------------ */
