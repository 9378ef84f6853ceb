/* Parses each JSON file named on the command line and prints what it holds:
     json FILE...             one line per file, or its first error on standard error
     json --threads N FILE    the file parsed N times on each of two threads at once, each parse with a parser and a
                              scanner of its own; prints "same" when every parse found what the first did
   Exit status 0 when every file is well formed, 1 otherwise. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "json.h"

static int parse_file(const char *name, struct json_summary *summary)
{
    FILE *input = fopen(name, "rb");
    int status;
    memset(summary, 0, sizeof *summary);
    summary->name = name;
    if (input == 0) {
        fprintf(stderr, "%s: cannot open it\n", name);
        return 2;
    }
    status = parse_json(input, summary);
    fclose(input);
    return status;
}

struct job {
    const char *name;
    long rounds;
    struct json_summary first;
    long differ;
};

static void *parse_often(void *argument)
{
    struct job *job = (struct job *)argument;
    long round;
    for (round = 0; round < job->rounds; round++) {
        struct json_summary summary;
        if (parse_file(job->name, &summary) != 0 || summary.values != job->first.values ||
            summary.deepest != job->first.deepest || summary.sum != job->first.sum ||
            summary.string_bytes != job->first.string_bytes)
            job->differ++;
    }
    return 0;
}

static int on_two_threads(long rounds, const char *name)
{
    struct job jobs[2];
    pthread_t threads[2];
    int i;
    for (i = 0; i < 2; i++) {
        jobs[i].name = name;
        jobs[i].rounds = rounds;
        jobs[i].differ = 0;
        if (parse_file(name, &jobs[i].first) != 0) return 1;
    }
    for (i = 0; i < 2; i++)
        if (pthread_create(&threads[i], 0, parse_often, &jobs[i]) != 0) return 1;
    for (i = 0; i < 2; i++) pthread_join(threads[i], 0);
    if (jobs[0].differ + jobs[1].differ != 0) {
        printf("%ld parses differ\n", jobs[0].differ + jobs[1].differ);
        return 1;
    }
    puts("same");
    return 0;
}

int main(int argc, char **argv)
{
    int i, status = 0;
    if (argc == 4 && strcmp(argv[1], "--threads") == 0) return on_two_threads(atol(argv[2]), argv[3]);
    for (i = 1; i < argc; i++) {
        struct json_summary summary;
        if (parse_file(argv[i], &summary) != 0) {
            status = 1;
            continue;
        }
        printf("%s: %ld values, depth %d, sum %g, %lu string bytes\n", argv[i], summary.values, summary.deepest,
               summary.sum, (unsigned long)summary.string_bytes);
    }
    return status;
}
