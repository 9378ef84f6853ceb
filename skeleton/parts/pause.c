/* Input in pieces (INIT_LEXER_PIECES), while the caller hands its bytes in (FEED_LEXER) and once it has marked the
   end (FEED_LEXER_END); 0 for input from a stream or from memory. */
#define MORV_PIECES_OPEN 1
#define MORV_PIECES_CLOSED 2

/* The walk of a token that reached the end of the bytes handed in while the input in pieces goes on: LEXER answers
   MORV_MORE_INPUT, and its next call goes on from here once more bytes have come. */
#define MORV_NOT_PAUSED 0
#define MORV_PAUSED_WALK 1       /* the walk that runs without the memo: state and walked */
#define MORV_PAUSED_CHECKED 2    /* the walk while the memo holds pairs: also last, row and accepted */
struct morv_pause {
    int kind;
    morv_cell state;             /* the state the walk stopped in */
    size_t walked;               /* bytes walked from the token's first byte, morv_scan.start */
    size_t last;                 /* the length of the longest accepted text so far, */
    morv_cell row, accepted;     /* the row it ended in and that row's information word (0 for none) */
};

