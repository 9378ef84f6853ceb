// base/SystemFile.h on Windows: the C library's streams, always in binary
// mode. Windows interrupts no call, so nothing is made again.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <string>

#include "base/SystemFile.h"

namespace morv {

namespace {

// The mode with "b" in it: no stream of the run translates line ends.
std::string binary_mode(const char* mode) {
    std::string binary = mode;
    if (binary.find('b') == std::string::npos) binary += 'b';
    return binary;
}

}  // namespace

std::FILE* stream_on(int descriptor, const char* mode) {
    _setmode(descriptor, _O_BINARY);
    std::FILE* stream = _fdopen(descriptor, binary_mode(mode).c_str());
    if (!stream) {
        const int error = errno;
        _close(descriptor);
        errno = error;
    }
    return stream;
}

std::FILE* open_stream(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), binary_mode(mode).c_str());
}

bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned int piece = size < INT_MAX ? static_cast<unsigned int>(size) : INT_MAX;
        const int n = _write(descriptor, data, piece);
        if (n < 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int read_byte(std::FILE* file) { return std::getc(file); }

std::size_t read_block(std::FILE* file, char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file); }

}  // namespace morv

#endif  // _WIN32
