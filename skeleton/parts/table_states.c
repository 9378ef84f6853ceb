/* The direct table holds the state numbers 0 to TOTAL_DFA - 1 and the dead mark, MORV_STATES. */
#if TOTAL_DFA <= UCHAR_MAX
typedef unsigned char morv_state;
#elif TOTAL_DFA <= USHRT_MAX
typedef unsigned short morv_state;
#else
typedef unsigned int morv_state;
#endif
#define MORV_STATES (TOTAL_DFA > 0 ? TOTAL_DFA : 1)
#define MORV_DEAD ((morv_state)MORV_STATES)

#ifdef DFA_TABLE_FILE
#define MORV_PAIRS DFA_TABLE_SIZE
#else
/* The pair table ends with one all-zero pair that belongs to no state. */
#define MORV_PAIRS ((int)(sizeof DFA_TABLE / sizeof DFA_TABLE[0]) - 1)
#endif

