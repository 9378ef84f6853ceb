/* The skeleton's table building without _NO_CASE, as under -c: see insight/PackedTables.inc. */
#define PACK_NAME(x) morv_pack_exact_##x
#include "insight/PackedTables.inc"

int morv_packed_tables_exact(const int (*states)[3], int total, const int (*pairs)[2], int pair_count,
                             struct morv_packed_tables *out)
{
    return PACK_NAME(measure)(states, total, pairs, pair_count, out);
}
