/* --stats: the tables the generated scanner walks once INIT_LEXER has packed
   them, measured by the skeleton's own packing code (skeleton/scanner.c,
   compiled into morv twice by insight/PackedTablesFolded.c and
   insight/PackedTablesExact.c: with and without the folding of _NO_CASE).
   C and C++ both read this header. */
#ifndef MORV_INSIGHT_PACKED_TABLES_H
#define MORV_INSIGHT_PACKED_TABLES_H

#ifdef __cplusplus
extern "C" {
#endif

struct morv_packed_tables {
    long rows;                /* one per state */
    long cells;               /* cells in a row */
    long loops;               /* states that loop on themselves, each with a map of 256 bytes */
    long classes;             /* byte classes */
    unsigned long long bytes; /* the walked table, the loop maps and the class map */
};

/* The state table (rows of accepting rule, first pair, pair count, then an
   all-zero row) and the pair table (code, target; then an all-zero pair) as
   the generated file holds them. Returns 0, or -1 when INIT_LEXER would
   fail (damaged tables, or no memory). */
int morv_packed_tables_folded(const int (*states)[3], int total, const int (*pairs)[2], int pair_count,
                              struct morv_packed_tables *out);
int morv_packed_tables_exact(const int (*states)[3], int total, const int (*pairs)[2], int pair_count,
                             struct morv_packed_tables *out);

/* The plain text of skeleton/scanner.c that these were compiled from. */
extern const char morv_scanner_skeleton[];
extern const unsigned long morv_scanner_skeleton_size;

#ifdef __cplusplus
}
#endif

#endif
