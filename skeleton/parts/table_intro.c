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
/* The one text serves every mode: under --reentrant (MORV_REENTRANT) each function takes the instance morv_self      */
/* first and morv_scan stands for it, under --token-codes (MORV_TOKEN_CODES) LEXER returns int, and without either    */
/* the scanner compiles to the static one it always was. Input comes from a stream or from memory (INIT_LEXER_BYTES,  */
/* INIT_LEXER_IN_PLACE); morv_transitN describes the token at hand; MORV_UNEXPECTED and MORV_LOCATION, when the       */
/* header section defines them, hand an unexpected byte and the token's place to a parser.                            */
/* ------------------------------------------------------------------------------------------------------------------ */
