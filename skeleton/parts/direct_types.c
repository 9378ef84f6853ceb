/* A state of the automaton as the memo and the range tables name it; the dead mark is the largest value. */
typedef unsigned int morv_cell;
#define MORV_DEAD_ROW ((morv_cell)-1)
#define MORV_EXITS 1u            /* information: the state has a transition at all */
#define MORV_ACCEPTING(info) ((info) >> 3 != 0)
#define MORV_LINE_FEEDS 2u       /* information: a text that ends in the state may hold a line feed */
#define MORV_RULE(info) ((int)((info) >> 3))
#define MORV_QUIET(info) ((info) & 4u) /* information: the rule's action is empty, so it is not called */

