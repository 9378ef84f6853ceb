/* A preload library that counts the calls a program makes of the functions
   through which glibc and libstdc++ reach the file system, and fails one of
   them. MORV_FAULT_CALL names the function, MORV_FAULT_NTH which of its
   calls fails (from 1), MORV_FAULT_ERRNO the error number it fails with;
   with MORV_FAULT_PATH only the calls on a file whose name holds that text
   count for MORV_FAULT_NTH (the name a call is given, or for a descriptor
   the name /proc/self/fd tells);
   MORV_FAULT_COUNTS names a file that receives "NAME COUNT" lines for every
   function called when the program exits. Without MORV_FAULT_CALL it only
   counts.

   A failed call does nothing and returns the function's failure value with
   errno set; a failed stdio call also sets the stream's error indicator, as
   a real failure does. Linux with glibc only. The names, by family:
     open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2
     creat creat64 fopen fopen64 fdopen freopen freopen64 fopencookie
     mkstemp mkstemp64 mkostemp mkostemp64 mkdtemp mkdir mkdirat
     read pread pread64 readv write pwrite pwrite64 writev
     fread fwrite fputs fputc putc fprintf vfprintf getc fgetc _IO_getc
     fflush fclose close fsync fdatasync
     lseek lseek64 fseek fseeko fseeko64 ftell ftello ftello64 rewind
     stat stat64 lstat lstat64 fstat fstat64 fstatat fstatat64 statx
     __xstat __xstat64 __lxstat __lxstat64 __fxstat __fxstat64 __fxstatat __fxstatat64
     access faccessat readlink readlinkat realpath getcwd
     rename renameat renameat2 link linkat symlink unlink unlinkat remove rmdir
     chmod fchmod fchmodat opendir fdopendir readdir readdir64 closedir
     gethostname */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#define MAX_NAMES 128

static const char *names[MAX_NAMES];
static unsigned long counts[MAX_NAMES];
static int name_count;
static const char *fault_call;
static unsigned long fault_nth;
static int fault_errno = EIO;
static const char *fault_path;
static unsigned long fault_matched; /* calls of the fault's function on a matching file */
static int ready;
static int finished; /* set while the counts are written: nothing counts or fails */

static void read_settings(void)
{
    const char *nth = getenv("MORV_FAULT_NTH");
    const char *error = getenv("MORV_FAULT_ERRNO");
    fault_call = getenv("MORV_FAULT_CALL");
    fault_path = getenv("MORV_FAULT_PATH");
    if (nth != NULL) fault_nth = strtoul(nth, NULL, 10);
    if (error != NULL) fault_errno = atoi(error);
    ready = 1;
}

/* Counts a call of name on path (NULL: unknown); 1 when this call is the one to fail. */
static int counted_on(const char *name, const char *path)
{
    int i;
    if (finished) return 0;
    if (!ready) read_settings();
    for (i = 0; i < name_count && strcmp(names[i], name) != 0; i++) continue;
    if (i == name_count) {
        if (name_count == MAX_NAMES) return 0;
        names[name_count++] = name;
    }
    counts[i]++;
    if (fault_call == NULL || strcmp(fault_call, name) != 0) return 0;
    if (fault_path == NULL) return counts[i] == fault_nth;
    if (path == NULL || strstr(path, fault_path) == NULL) return 0;
    return ++fault_matched == fault_nth;
}

static int counted(const char *name) { return counted_on(name, NULL); }

/* The name of an open descriptor, for MORV_FAULT_PATH; "" when unknown. */
static const char *name_of(int fd, char *buffer, size_t size)
{
    static ssize_t (*real_readlink)(const char *, char *, size_t);
    char link[64];
    ssize_t length;
    buffer[0] = 0;
    if (fault_path == NULL) return buffer;
    if (real_readlink == NULL) real_readlink = (ssize_t(*)(const char *, char *, size_t))dlsym(RTLD_NEXT, "readlink");
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    length = real_readlink(link, buffer, size - 1);
    buffer[length > 0 ? length : 0] = 0;
    return buffer;
}


__attribute__((destructor)) static void write_counts(void)
{
    const char *path = getenv("MORV_FAULT_COUNTS");
    FILE *out;
    int i;
    finished = 1;
    if (path == NULL) return;
    out = fopen(path, "w");
    if (out == NULL) return;
    for (i = 0; i < name_count; i++) fprintf(out, "%s %lu\n", names[i], counts[i]);
    fclose(out);
}

/* The next definition of name after this library's. */
static void *next(const char *name)
{
    void *function = dlsym(RTLD_NEXT, name);
    if (function == NULL) {
        fprintf(stderr, "fail_call: no function %s\n", name);
        abort();
    }
    return function;
}

/* A failed stdio call leaves the stream's error indicator set (fflush may
   be called for all streams, with none). */
static void mark_failed(FILE *stream)
{
    if (stream != NULL) stream->_flags |= _IO_ERR_SEEN;
}

/* A function returning failure_value on its failure; the real one otherwise. */
#define FAILING(result, name, failure_value, params, args) FAILING_ON(result, name, failure_value, NULL, params, args)

/* The same for a call on a file named by path_expr (a parameter), or on the
   descriptor fd_expr. */
#define FAILING_ON(result, name, failure_value, path_expr, params, args) \
    result name params                                                  \
    {                                                                   \
        static result(*real) params;                                    \
        if (counted_on(#name, path_expr)) {                             \
            errno = fault_errno;                                        \
            return failure_value;                                       \
        }                                                               \
        if (real == NULL) real = (result(*) params)next(#name);         \
        return real args;                                               \
    }
#define FAILING_FD(result, name, failure_value, fd_expr, params, args)  \
    result name params                                                  \
    {                                                                   \
        static result(*real) params;                                    \
        char path[4096];                                                \
        if (counted_on(#name, name_of(fd_expr, path, sizeof path))) {   \
            errno = fault_errno;                                        \
            return failure_value;                                       \
        }                                                               \
        if (real == NULL) real = (result(*) params)next(#name);         \
        return real args;                                               \
    }

/* The same for a stdio call on stream, whose error indicator it sets. */
#define FAILING_STREAM(result, name, failure_value, stream, params, args) \
    result name params                                                     \
    {                                                                      \
        static result(*real) params;                                       \
        if (counted(#name)) {                                              \
            mark_failed(stream);                                           \
            errno = fault_errno;                                           \
            return failure_value;                                          \
        }                                                                  \
        if (real == NULL) real = (result(*) params)next(#name);            \
        return real args;                                                  \
    }

/* open and its kin take a mode only with O_CREAT or O_TMPFILE. */
#define OPENING(name)                                                   \
    int name(const char *path, int flags, ...)                          \
    {                                                                   \
        static int (*real)(const char *, int, ...);                     \
        mode_t mode = 0;                                                \
        if (flags & (O_CREAT | O_TMPFILE)) {                            \
            va_list args;                                               \
            va_start(args, flags);                                      \
            mode = (mode_t)va_arg(args, int);                           \
            va_end(args);                                               \
        }                                                               \
        if (counted_on(#name, path)) {                                  \
            errno = fault_errno;                                        \
            return -1;                                                  \
        }                                                               \
        if (real == NULL) real = (int (*)(const char *, int, ...))next(#name); \
        return real(path, flags, mode);                                 \
    }

#define OPENING_AT(name)                                                \
    int name(int dir, const char *path, int flags, ...)                 \
    {                                                                   \
        static int (*real)(int, const char *, int, ...);                \
        mode_t mode = 0;                                                \
        if (flags & (O_CREAT | O_TMPFILE)) {                            \
            va_list args;                                               \
            va_start(args, flags);                                      \
            mode = (mode_t)va_arg(args, int);                           \
            va_end(args);                                               \
        }                                                               \
        if (counted_on(#name, path)) {                                  \
            errno = fault_errno;                                        \
            return -1;                                                  \
        }                                                               \
        if (real == NULL) real = (int (*)(int, const char *, int, ...))next(#name); \
        return real(dir, path, flags, mode);                            \
    }

OPENING(open)
OPENING(open64)
OPENING_AT(openat)
OPENING_AT(openat64)
FAILING_ON(int, __open_2, -1, path, (const char *path, int flags), (path, flags))
FAILING_ON(int, __open64_2, -1, path, (const char *path, int flags), (path, flags))
FAILING_ON(int, __openat_2, -1, path, (int dir, const char *path, int flags), (dir, path, flags))
FAILING_ON(int, __openat64_2, -1, path, (int dir, const char *path, int flags), (dir, path, flags))
FAILING_ON(int, creat, -1, path, (const char *path, mode_t mode), (path, mode))
FAILING_ON(int, creat64, -1, path, (const char *path, mode_t mode), (path, mode))
FAILING_ON(FILE *, fopen, NULL, path, (const char *path, const char *mode), (path, mode))
FAILING_ON(FILE *, fopen64, NULL, path, (const char *path, const char *mode), (path, mode))
FAILING(FILE *, fdopen, NULL, (int fd, const char *mode), (fd, mode))
FAILING(FILE *, freopen, NULL, (const char *path, const char *mode, FILE *stream), (path, mode, stream))
FAILING(FILE *, freopen64, NULL, (const char *path, const char *mode, FILE *stream), (path, mode, stream))
FAILING(FILE *, fopencookie, NULL, (void *cookie, const char *mode, cookie_io_functions_t calls), (cookie, mode, calls))
FAILING_ON(int, mkstemp, -1, pattern, (char *pattern), (pattern))
FAILING_ON(int, mkstemp64, -1, pattern, (char *pattern), (pattern))
FAILING(int, mkostemp, -1, (char *pattern, int flags), (pattern, flags))
FAILING(int, mkostemp64, -1, (char *pattern, int flags), (pattern, flags))
FAILING_ON(char *, mkdtemp, NULL, pattern, (char *pattern), (pattern))
FAILING_ON(int, mkdir, -1, path, (const char *path, mode_t mode), (path, mode))
FAILING_ON(int, mkdirat, -1, path, (int dir, const char *path, mode_t mode), (dir, path, mode))

FAILING_FD(ssize_t, read, -1, fd, (int fd, void *buffer, size_t size), (fd, buffer, size))
FAILING_FD(ssize_t, pread, -1, fd, (int fd, void *buffer, size_t size, off_t at), (fd, buffer, size, at))
FAILING_FD(ssize_t, pread64, -1, fd, (int fd, void *buffer, size_t size, off64_t at), (fd, buffer, size, at))
FAILING_FD(ssize_t, readv, -1, fd, (int fd, const struct iovec *parts, int count), (fd, parts, count))
FAILING_FD(ssize_t, write, -1, fd, (int fd, const void *data, size_t size), (fd, data, size))
FAILING_FD(ssize_t, pwrite, -1, fd, (int fd, const void *data, size_t size, off_t at), (fd, data, size, at))
FAILING_FD(ssize_t, pwrite64, -1, fd, (int fd, const void *data, size_t size, off64_t at), (fd, data, size, at))
FAILING_FD(ssize_t, writev, -1, fd, (int fd, const struct iovec *parts, int count), (fd, parts, count))
FAILING_STREAM(size_t, fread, 0, stream, (void *buffer, size_t size, size_t count, FILE *stream),
               (buffer, size, count, stream))
FAILING_STREAM(size_t, fwrite, 0, stream, (const void *data, size_t size, size_t count, FILE *stream),
               (data, size, count, stream))
FAILING_STREAM(int, fputs, EOF, stream, (const char *text, FILE *stream), (text, stream))
FAILING_STREAM(int, fputc, EOF, stream, (int c, FILE *stream), (c, stream))
FAILING_STREAM(int, putc, EOF, stream, (int c, FILE *stream), (c, stream))
FAILING_STREAM(int, vfprintf, -1, stream, (FILE *stream, const char *format, va_list args), (stream, format, args))
FAILING_STREAM(int, getc, EOF, stream, (FILE *stream), (stream))
FAILING_STREAM(int, fgetc, EOF, stream, (FILE *stream), (stream))
FAILING_STREAM(int, _IO_getc, EOF, stream, (FILE *stream), (stream))
FAILING_STREAM(int, fflush, EOF, stream, (FILE *stream), (stream))
FAILING(int, fclose, EOF, (FILE *stream), (stream))
FAILING_FD(int, close, -1, fd, (int fd), (fd))
FAILING_FD(int, fsync, -1, fd, (int fd), (fd))
FAILING_FD(int, fdatasync, -1, fd, (int fd), (fd))

int fprintf(FILE *stream, const char *format, ...)
{
    va_list args;
    int result;
    if (counted("fprintf")) {
        mark_failed(stream);
        errno = fault_errno;
        return -1;
    }
    va_start(args, format);
    result = vfprintf(stream, format, args);
    va_end(args);
    return result;
}

FAILING_FD(off_t, lseek, -1, fd, (int fd, off_t at, int whence), (fd, at, whence))
FAILING_FD(off64_t, lseek64, -1, fd, (int fd, off64_t at, int whence), (fd, at, whence))
FAILING(int, fseek, -1, (FILE *stream, long at, int whence), (stream, at, whence))
FAILING(int, fseeko, -1, (FILE *stream, off_t at, int whence), (stream, at, whence))
FAILING(int, fseeko64, -1, (FILE *stream, off64_t at, int whence), (stream, at, whence))
FAILING(long, ftell, -1, (FILE *stream), (stream))
FAILING(off_t, ftello, -1, (FILE *stream), (stream))
FAILING(off64_t, ftello64, -1, (FILE *stream), (stream))

/* rewind cannot report a failure: it is only counted. */
void rewind(FILE *stream)
{
    static void (*real)(FILE *);
    counted("rewind");
    if (real == NULL) real = (void (*)(FILE *))next("rewind");
    real(stream);
}

FAILING_ON(int, stat, -1, path, (const char *path, struct stat *info), (path, info))
FAILING_ON(int, stat64, -1, path, (const char *path, struct stat64 *info), (path, info))
FAILING_ON(int, lstat, -1, path, (const char *path, struct stat *info), (path, info))
FAILING_ON(int, lstat64, -1, path, (const char *path, struct stat64 *info), (path, info))
FAILING_FD(int, fstat, -1, fd, (int fd, struct stat *info), (fd, info))
FAILING_FD(int, fstat64, -1, fd, (int fd, struct stat64 *info), (fd, info))
FAILING_ON(int, fstatat, -1, path, (int dir, const char *path, struct stat *info, int flags), (dir, path, info, flags))
FAILING_ON(int, fstatat64, -1, path, (int dir, const char *path, struct stat64 *info, int flags), (dir, path, info, flags))
FAILING_ON(int, statx, -1, path, (int dir, const char *path, int flags, unsigned mask, struct statx *info),
        (dir, path, flags, mask, info))
/* The stat calls of programs built against glibc before 2.33. */
FAILING_ON(int, __xstat, -1, path, (int version, const char *path, struct stat *info), (version, path, info))
FAILING_ON(int, __xstat64, -1, path, (int version, const char *path, struct stat64 *info), (version, path, info))
FAILING_ON(int, __lxstat, -1, path, (int version, const char *path, struct stat *info), (version, path, info))
FAILING_ON(int, __lxstat64, -1, path, (int version, const char *path, struct stat64 *info), (version, path, info))
FAILING(int, __fxstat, -1, (int version, int fd, struct stat *info), (version, fd, info))
FAILING(int, __fxstat64, -1, (int version, int fd, struct stat64 *info), (version, fd, info))
FAILING(int, __fxstatat, -1, (int version, int dir, const char *path, struct stat *info, int flags),
        (version, dir, path, info, flags))
FAILING(int, __fxstatat64, -1, (int version, int dir, const char *path, struct stat64 *info, int flags),
        (version, dir, path, info, flags))
FAILING_ON(int, access, -1, path, (const char *path, int how), (path, how))
FAILING_ON(int, faccessat, -1, path, (int dir, const char *path, int how, int flags), (dir, path, how, flags))
FAILING_ON(ssize_t, readlink, -1, path, (const char *path, char *buffer, size_t size), (path, buffer, size))
FAILING_ON(ssize_t, readlinkat, -1, path, (int dir, const char *path, char *buffer, size_t size), (dir, path, buffer, size))
FAILING_ON(char *, realpath, NULL, path, (const char *path, char *resolved), (path, resolved))
FAILING(char *, getcwd, NULL, (char *buffer, size_t size), (buffer, size))

FAILING_ON(int, rename, -1, from, (const char *from, const char *to), (from, to))
FAILING_ON(int, renameat, -1, from, (int from_dir, const char *from, int to_dir, const char *to), (from_dir, from, to_dir, to))
FAILING_ON(int, renameat2, -1, from, (int from_dir, const char *from, int to_dir, const char *to, unsigned flags),
        (from_dir, from, to_dir, to, flags))
FAILING_ON(int, link, -1, from, (const char *from, const char *to), (from, to))
FAILING_ON(int, linkat, -1, from, (int from_dir, const char *from, int to_dir, const char *to, int flags),
        (from_dir, from, to_dir, to, flags))
FAILING(int, symlink, -1, (const char *target, const char *path), (target, path))
FAILING_ON(int, unlink, -1, path, (const char *path), (path))
FAILING_ON(int, unlinkat, -1, path, (int dir, const char *path, int flags), (dir, path, flags))
FAILING_ON(int, remove, -1, path, (const char *path), (path))
FAILING_ON(int, rmdir, -1, path, (const char *path), (path))
FAILING_ON(int, chmod, -1, path, (const char *path, mode_t mode), (path, mode))
FAILING_FD(int, fchmod, -1, fd, (int fd, mode_t mode), (fd, mode))
FAILING_ON(int, fchmodat, -1, path, (int dir, const char *path, mode_t mode, int flags), (dir, path, mode, flags))
FAILING_ON(DIR *, opendir, NULL, path, (const char *path), (path))
FAILING(DIR *, fdopendir, NULL, (int fd), (fd))
FAILING(struct dirent *, readdir, NULL, (DIR *dir), (dir))
FAILING(struct dirent64 *, readdir64, NULL, (DIR *dir), (dir))
FAILING(int, closedir, -1, (DIR *dir), (dir))
FAILING(int, gethostname, -1, (char *name, size_t size), (name, size))
