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

