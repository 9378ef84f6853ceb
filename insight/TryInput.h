// The input of --try as the generated scanner reads its own: blocks straight
// from the file descriptor, kept from the first byte of the token being
// scanned on, so that memory holds the longest token and no more, and a pipe
// is listed token by token as its bytes arrive.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace morv {

class TryInput {
public:
    // Reads from the descriptor, which it does not close; out is flushed
    // before every read that may wait.
    TryInput(int descriptor, std::FILE* out) : descriptor_(descriptor), out_(out) {}

    // The bytes from the stream position at() on, some of them read.
    std::size_t size() const { return bytes_.size() - start_; }
    unsigned char operator[](std::size_t offset) const {
        return static_cast<unsigned char>(bytes_[start_ + offset]);
    }
    std::string text(std::size_t length) const { return bytes_.substr(start_, length); }
    // The stream position of the first byte kept.
    long long at() const { return base_ + static_cast<long long>(start_); }

    // Drops the first length bytes: they are scanned.
    void consume(std::size_t length) { start_ += length; }
    // Reads the next block behind the bytes kept; false at the end of the
    // input or after a read error, and on every later call.
    bool more();
    // The error number of the read that failed, 0 at a plain end.
    int error() const { return error_; }

private:
    int descriptor_;
    std::FILE* out_;
    std::string bytes_;
    std::size_t start_ = 0;  // bytes_ before it are scanned
    long long base_ = 0;     // stream position of bytes_[0]
    bool ended_ = false;
    int error_ = 0;
};

}  // namespace morv
