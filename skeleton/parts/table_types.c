/* An entry of the walked table: the offset of the next state's row. The rows of states that loop on themselves come
   after all others, and the dead entry is the largest value, so one comparison tells both apart from the rest.
   Each row starts with an information word (the accepting rule, shifted by 2, and the bits below) and, for a state
   that loops on itself, where its map of the bytes that keep it starts (a multiple of 256) plus a byte that leaves
   it: stored behind the buffered bytes, that byte ends the loop over the map without a bound test. The entries for
   the byte classes follow; the class numbers in classes[] count from MORV_ENTRIES. */
#if UINT_MAX >= 4294967295u
typedef unsigned int morv_cell;
#else
typedef unsigned long morv_cell;
#endif
#define MORV_DEAD_ROW ((morv_cell)-1)
#define MORV_INFO 0              /* the column of the information word */
#define MORV_MAP 1               /* the column of the map word */
#define MORV_ENTRIES 2           /* the column of the first class */
#define MORV_EXITS 1u            /* information: the state has a transition at all */
#define MORV_ACCEPTING(info) ((info) >> 2 != 0)
#define MORV_LINE_FEEDS 2u       /* information: a text that ends in the state may hold a line feed */
#define MORV_RULE(info) ((int)((info) >> 2))
#define MORV_QUIET(info) 0       /* the table does not tell the rules whose action is empty */
/* The slow path steps through the walked table from the row of the start state. */
#define MORV_START_ROW morv_scan.first_row
#define MORV_NEXT(row, byte) morv_scan.table[(row) + morv_scan.classes[byte]]
#define MORV_INFO_OF(row) morv_scan.table[(row) + MORV_INFO]

