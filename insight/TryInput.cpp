#include "insight/TryInput.h"

#include <unistd.h>

#include <cerrno>

namespace morv {

namespace {
constexpr std::size_t kBlock = 65536;
}  // namespace

bool TryInput::more() {
    if (ended_) return false;
    // Scanned bytes go once they are as many as those kept, so that a long
    // token is not moved once per block.
    if (start_ > 0 && start_ >= bytes_.size() - start_) {
        bytes_.erase(0, start_);
        base_ += static_cast<long long>(start_);
        start_ = 0;
    }
    std::fflush(out_);
    const std::size_t old_size = bytes_.size();
    bytes_.resize(old_size + kBlock);
    ssize_t got;
    do {
        got = ::read(descriptor_, &bytes_[old_size], kBlock);
    } while (got < 0 && errno == EINTR);
    bytes_.resize(old_size + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got > 0) return true;
    ended_ = true;
    if (got < 0) error_ = errno;
    return false;
}

}  // namespace morv
