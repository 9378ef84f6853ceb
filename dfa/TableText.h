// The text of the generated tables, formatted in place into one buffer and
// written in large pieces: the tables of a large specification are millions
// of numbers, and a string append or a formatted write per number made most
// of the table writer's time.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>

#include "base/OutputFile.h"

namespace morv {

class TableText {
public:
    explicit TableText(OutputFile& out) : out_(out), buffer_(new char[kPiece + kRoom]), end_(buffer_.get()) {}
    TableText(const TableText&) = delete;
    TableText& operator=(const TableText&) = delete;

    // A text of at most kRoom characters, without its terminating zero.
    template <std::size_t N>
    TableText& operator<<(const char (&text)[N]) {
        static_assert(N - 1 <= kRoom, "a piece of table text fits the room behind the buffer");
        return put(text, N - 1);
    }
    // A text of at most kRoom characters.
    TableText& put(const char* text, std::size_t size) {
        std::memcpy(end_, text, size);
        end_ += size;
        return room();
    }
    // A text of at most eight characters from a buffer of at least eight:
    // the eight are copied at once, and the end moves on by size.
    TableText& put_short(const char* text, std::size_t size) {
        std::memcpy(end_, text, 8);
        end_ += size;
        return room();
    }
    // As "%d" writes it.
    TableText& operator<<(int number) {
        end_ = std::to_chars(end_, end_ + kRoom, number).ptr;
        return room();
    }
    // Writes what is gathered.
    void flush() {
        out_.write(std::string_view(buffer_.get(), static_cast<std::size_t>(end_ - buffer_.get())));
        end_ = buffer_.get();
    }

    static constexpr std::size_t kRoom = 32;

private:
    static constexpr std::size_t kPiece = 1 << 16;

    // Each piece fits behind the buffer's first kPiece characters.
    TableText& room() {
        if (static_cast<std::size_t>(end_ - buffer_.get()) >= kPiece) flush();
        return *this;
    }

    OutputFile& out_;
    std::unique_ptr<char[]> buffer_;
    char* end_;
};

}  // namespace morv
