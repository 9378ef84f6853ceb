// What a stage prints, caught in memory: a stream to hand to a RunState or
// any other writer of messages, read back whole or piece by piece; and the
// bytes of a temporary file the code under test wrote.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace morv::test {

class Messages {
public:
    Messages() : file_(open_memstream(&buffer_, &size_)) {}
    ~Messages() {
        std::fclose(file_);
        std::free(buffer_);
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    std::FILE* file() const { return file_; }
    // Everything printed so far.
    std::string text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }
    // What was printed since the last take.
    std::string take() {
        std::string all = text();
        std::string fresh = all.substr(taken_);
        taken_ = all.size();
        return fresh;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t taken_ = 0;
    std::FILE* file_;
};

// Every byte of the file from its start; later writes go to its end.
inline std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    for (int c; (c = std::getc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
    return bytes;
}

}  // namespace morv::test
