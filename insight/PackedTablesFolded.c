/* The skeleton's table building with _NO_CASE, as without -c: see insight/PackedTables.inc. */
#define _NO_CASE 1
#define PACK_NAME(x) morv_pack_folded_##x
#include "insight/PackedTables.inc"

int morv_packed_tables_folded(const int (*states)[3], int total, const int (*pairs)[2], int pair_count,
                              struct morv_packed_tables *out)
{
    return PACK_NAME(measure)(states, total, pairs, pair_count, out);
}
