#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <errno.h>
#include <limits.h>

#if defined(__unix__) || defined(__unix) || (defined(__APPLE__) && defined(__MACH__))
#include <unistd.h>
#define MORV_POSIX_READ 1
#ifndef __cplusplus
/* A header section that included <stdio.h> under -std=c99 leaves fileno undeclared. */
int (fileno)(FILE *stream);
#endif
#endif

/* Bytes asked for by one read; the buffer starts at this size and doubles for longer tokens. */
#ifndef MORV_BLOCK
#define MORV_BLOCK 65536
#endif
/* One read never asks for more than this, whatever the buffer size. */
#define MORV_READ_MAX 1073741824

/* Line and column where the scanner starts; a test may start them near the largest int. */
#ifndef MORV_TEST_LINE_START
#define MORV_TEST_LINE_START 1
#endif
#ifndef MORV_TEST_COLUMN_START
#define MORV_TEST_COLUMN_START 1
#endif

/* With MORV_TEST_STEPS defined the scanner counts the bytes it follows through the table, for tests of its cost. */
#ifdef MORV_TEST_STEPS
#define MORV_STEPS(count) (morv_scan.steps += (count))
#else
#define MORV_STEPS(count) ((void)(count))
#endif

/* LINE and COLUMN are static in the generated file; morv_lineN and morv_columnN (N the version number) give their values */
/* to other files, such as those that include the header of --header-file. */
#define MORV_JOIN_NAME(a, b) a##b
#define MORV_NAME(a, b) MORV_JOIN_NAME(a, b)
#define MORV_LINE_OF MORV_NAME(morv_, LINE)
#define MORV_COLUMN_OF MORV_NAME(morv_, COLUMN)

/* The scanner's functions and its text keep C linkage when this file is compiled as C++. */
#ifdef __cplusplus
extern "C" {
#endif
int INIT_LEXER(FILE *input);
char *LEXER(void);
extern char *TRANSIT;
int MORV_LINE_OF(void);
int MORV_COLUMN_OF(void);
#ifdef __cplusplus
}
#endif

char *TRANSIT;

/* Functions off the path of an ordinary token stay out of line, so that the walk keeps its values in registers. */
#if defined(__GNUC__)
#define MORV_COLD __attribute__((noinline, cold))
#else
#define MORV_COLD
#endif

/* Lines and columns are counted in a wider type than int; LINE and COLUMN stop at the largest int. */
typedef unsigned long long morv_count;

