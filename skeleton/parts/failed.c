/* One (state, position) pair from which the walk was followed to its end without reaching an accepting state. */
struct morv_failed {
    morv_count position;         /* stream position of the next byte */
    morv_cell row;
    unsigned generation;         /* the entry counts only in the memo's current generation */
};

