// base/SystemFile.h on POSIX systems with glibc streams (fopencookie); on
// Windows base/SystemFileWindows.cpp.
#ifndef _WIN32

#include "base/SystemFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace morv {

namespace {

// A stream's descriptor and its buffer, which stdio would size BUFSIZ for
// a stream of its own making: fopen sizes it by the file's block size, and
// so does this one, so that a write error shows at the same byte.
struct Channel {
    int descriptor;
    std::unique_ptr<char[]> buffer;
};

int descriptor_of(void* cookie) { return static_cast<Channel*>(cookie)->descriptor; }

ssize_t read_descriptor(void* cookie, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(descriptor_of(cookie), buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// stdio takes a count short of size, 0 included, for a failed write.
ssize_t write_descriptor(void* cookie, const char* data, std::size_t size) {
    return write_all(descriptor_of(cookie), data, size) ? static_cast<ssize_t>(size) : 0;
}

int seek_descriptor(void* cookie, off64_t* position, int whence) {
    const off64_t at = ::lseek64(descriptor_of(cookie), *position, whence);
    if (at < 0) return -1;
    *position = at;
    return 0;
}

// Linux frees the descriptor even when close reports EINTR, so that is no
// failure: every byte was written by then.
int close_descriptor(void* cookie) {
    std::unique_ptr<Channel> channel(static_cast<Channel*>(cookie));
    const int result = ::close(channel->descriptor);
    return result != 0 && errno == EINTR ? 0 : result;
}

int open_flags(const char* mode) {
    const bool both = std::strchr(mode, '+') != nullptr;
    const int access = both ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    return access | O_CLOEXEC | (mode[0] == 'w' ? O_CREAT | O_TRUNC : 0);
}

std::size_t buffer_size(int descriptor) {
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || info.st_blksize <= 0) return BUFSIZ;
    return static_cast<std::size_t>(info.st_blksize);
}

}  // namespace

std::FILE* stream_on(int descriptor, const char* mode) {
    const cookie_io_functions_t calls{read_descriptor, write_descriptor, seek_descriptor, close_descriptor};
    const std::size_t size = buffer_size(descriptor);
    auto channel = std::unique_ptr<Channel>(new Channel{descriptor, std::unique_ptr<char[]>(new char[size])});
    std::FILE* stream = ::fopencookie(channel.get(), mode, calls);
    if (!stream) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return nullptr;
    }
    std::setvbuf(stream, channel->buffer.get(), _IOFBF, size);
    channel.release();  // closed with the stream
    return stream;
}

std::FILE* open_stream(const std::string& path, const char* mode) {
    int descriptor;
    do descriptor = ::open(path.c_str(), open_flags(mode), 0666);
    while (descriptor < 0 && errno == EINTR);
    return descriptor < 0 ? nullptr : stream_on(descriptor, mode);
}

bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(descriptor, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int read_byte(std::FILE* file) {
    for (;;) {
        const int c = std::getc(file);
        if (c != EOF || !std::ferror(file) || errno != EINTR) return c;
        std::clearerr(file);
    }
}

std::size_t read_block(std::FILE* file, char* buffer, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
        const std::size_t n = std::fread(buffer + total, 1, size - total, file);
        total += n;
        if (n > 0) continue;
        if (!std::ferror(file) || errno != EINTR) break;
        std::clearerr(file);
    }
    return total;
}

}  // namespace morv

#endif  // _WIN32
