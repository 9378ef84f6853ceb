/* Two streams in one poll loop, without a thread per stream. A child process writes a file of commands to each of two
   socket pairs, in pieces of 1 to 7 bytes with short pauses between them; the parent reads both sockets without
   blocking and hands each piece to that stream's own scanner, which returns the tokens the piece completes and
   MORV_MORE_INPUT where the next token may go on in a later piece. Every token is printed as soon as it is complete:
   the stream's name, the token's line and column, its kind and its text. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "commands.h"
#include "commands-lexer.h"

struct stream {
    const char *name;
    int socket;
    struct lexer_state0 *scanner;
};

static const char *const kinds[] = {"end", "SET", "GET", "ASSIGN", "SEMI", "NAME", "NUMBER", "TEXT"};

/* Prints every token that the bytes handed in complete; 0 once the stream's input has ended. */
static int take_tokens(struct stream *stream)
{
    int token;
    while ((token = lexer0(stream->scanner)) != MORV_MORE_INPUT) {
        const struct morv_token *at = morv_transit0(stream->scanner);
        if (token == 0) return 0;
        printf("%s %d:%d %s %s\n", stream->name, at->line, at->column, kinds[token], at->text);
    }
    return 1;
}

/* Reads what the socket holds and hands it to the stream's scanner; at the end of the input marks it. 0 once the
   stream is done. */
static int read_stream(struct stream *stream)
{
    char bytes[4096];
    ssize_t got = read(stream->socket, bytes, sizeof bytes);
    if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 1;
        perror(stream->name);
        got = 0;
    }
    if (got == 0) morv_feed_end_init_lexer0(stream->scanner);
    else if (morv_feed_init_lexer0(stream->scanner, bytes, (size_t)got) != 0) return 0;
    return take_tokens(stream);
}

/* The child: writes the files to the sockets in small pieces, taking turns, then closes them. */
static void write_in_pieces(FILE *files[2], int sockets[2])
{
    int open = 2, i;
    unsigned seed = 7;
    while (open > 0) {
        for (i = 0; i < 2; i++) {
            char piece[8];
            size_t length;
            if (files[i] == 0) continue;
            seed = seed * 1103515245u + 12345u;
            length = fread(piece, 1, 1 + (seed >> 16) % 7, files[i]);
            if (length == 0) {
                fclose(files[i]);
                close(sockets[i]);
                files[i] = 0;
                open--;
            } else if (write(sockets[i], piece, length) != (ssize_t)length) {
                exit(1);
            }
        }
        if (seed >> 28 == 0) {
            struct timespec pause = {0, 1000000};
            nanosleep(&pause, 0);
        }
    }
}

int main(int argc, char **argv)
{
    struct stream streams[2] = {{"a", -1, 0}, {"b", -1, 0}};
    struct pollfd polled[2];
    FILE *files[2];
    int pairs[2][2], i, open = 2, status = 0;
    pid_t writer;
    if (argc != 3) {
        fprintf(stderr, "usage: %s FILE_A FILE_B\n", argv[0]);
        return 2;
    }
    for (i = 0; i < 2; i++) {
        files[i] = fopen(argv[1 + i], "rb");
        if (files[i] == 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, pairs[i]) != 0) {
            perror(argv[1 + i]);
            return 1;
        }
    }
    writer = fork();
    if (writer == 0) {
        int ends[2] = {pairs[0][1], pairs[1][1]};
        close(pairs[0][0]);
        close(pairs[1][0]);
        write_in_pieces(files, ends);
        _exit(0);
    }
    for (i = 0; i < 2; i++) {
        fclose(files[i]);
        close(pairs[i][1]);
        streams[i].socket = pairs[i][0];
        fcntl(streams[i].socket, F_SETFL, fcntl(streams[i].socket, F_GETFL) | O_NONBLOCK);
        streams[i].scanner = create_lexer0();
        if (streams[i].scanner == 0 || morv_pieces_init_lexer0(streams[i].scanner) != 0) return 1;
        polled[i].fd = streams[i].socket;
        polled[i].events = POLLIN;
    }
    while (open > 0) {
        if (poll(polled, 2, -1) < 0) {
            if (errno == EINTR) continue;
            perror("poll");
            return 1;
        }
        for (i = 0; i < 2; i++) {
            if (polled[i].fd < 0 || polled[i].revents == 0) continue;
            if (!read_stream(&streams[i])) {
                if (morv_transit0(streams[i].scanner)->failed) status = 1;
                close(streams[i].socket);
                destroy_lexer0(streams[i].scanner);
                polled[i].fd = -1;
                open--;
            }
        }
    }
    waitpid(writer, 0, 0);
    return status;
}
