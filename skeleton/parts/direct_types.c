/* A state of the automaton as the memo and the range tables name it; the dead mark is the largest value. The slow path
   steps through the range tables from the start state, 0. */
typedef unsigned int morv_cell;
#define MORV_DEAD_ROW ((morv_cell)-1)
#define MORV_START_ROW 0u
#define MORV_NEXT(row, byte) morv_step(row, byte)
#define MORV_INFO_OF(row) morv_state_info[row]

