/* The information word of a state of the direct code, morv_state_info[state]: the state's accepting rule (0 for none)
   shifted by MORV_RULE_SHIFT, over one bit for each fact below. The generator writes the words from these lines. */
#define MORV_EXITS 1u            /* the state has a transition at all */
#define MORV_LINE_FEEDS 2u       /* a text that ends in the state may hold a line feed */
#define MORV_QUIET_RULE 4u       /* the rule's action is empty, so its token is passed over without a call */
#define MORV_RULE_SHIFT 3
#define MORV_ACCEPTING(info) ((info) >> MORV_RULE_SHIFT != 0)
#define MORV_RULE(info) ((int)((info) >> MORV_RULE_SHIFT))
#define MORV_QUIET(info) ((info) & MORV_QUIET_RULE)
