// libFuzzer entry point for the skeleton codec. The first input byte picks
// the line count a reader is called with, the rest is used twice: as a
// scrambled skeleton file, read line by line and decoded whole, and as a
// plain text, encoded and read back. Besides the sanitizers it aborts when
// a piece is longer than the count, is not NUL-terminated or ends before
// its line end without filling the count; when the lines read differ from
// the decoded text by more than NUL bytes and an unfinished last line; when
// the two readings disagree about the checksum; and when an encoded text
// does not come back whole from decode and, but for an unfinished last
// piece, from the line reader, without a checksum message.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codec/SkeletonReader.h"

namespace {

using morv::SkeletonReader;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "skeleton fuzz: %s\n", what);
    std::abort();
}

// A stream reading the bytes in place; they outlive it.
std::FILE* reading(const std::string& bytes) {
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!file) fail("no memory stream");
    return file;
}

// A stream that collects what is written to it, in memory.
class Collector {
public:
    Collector() : file_(open_memstream(&data_, &size_)) {
        if (!file_) fail("no memory stream");
    }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    std::FILE* file() { return file_; }
    std::string take() {
        std::fclose(file_);
        file_ = nullptr;
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

struct Reading {
    std::string text;      // the pieces, one after the other
    std::string messages;  // what the reader printed
    int end = 0;           // the result that ended the reading
};

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

Reading read_lines(const std::string& scrambled, int count) {
    std::FILE* file = reading(scrambled);
    Collector messages;
    SkeletonReader reader(messages.file());
    reader.reset();
    Reading result;
    std::string buffer(static_cast<std::size_t>(count) + 1, 'x');
    while ((result.end = reader.read_line(file, buffer.data(), count)) >= 1) {
        const std::size_t n = static_cast<std::size_t>(result.end);
        if (result.end > count) fail("a piece longer than the count");
        if (buffer[n] != '\0') fail("a piece without its NUL");
        if (result.end < count && !is_line_end(buffer[n - 1])) fail("a short piece without line end");
        result.text.append(buffer.data(), n);
    }
    if (result.end != 0 && result.end != -1) fail("an end other than 0 or -1");
    std::fclose(file);
    result.messages = messages.take();
    // A file whose checksum byte is 0 may end with -1 and no message.
    if (reader.checksum_failed() && result.end != -1) fail("a wrong checksum that does not end with -1");
    if (reader.checksum_failed() == result.messages.empty()) fail("checksum messages and verdict disagree");
    return result;
}

struct Decoding {
    std::string text;
    std::string messages;
};

Decoding decode(const std::string& scrambled) {
    std::FILE* in = reading(scrambled);
    Collector out;
    Collector messages;
    SkeletonReader(messages.file()).decode_file(in, out.file());
    std::fclose(in);
    return Decoding{out.take(), messages.take()};
}

std::string encode(const std::string& plain) {
    std::FILE* in = reading(plain);
    Collector out;
    SkeletonReader().encode_file(in, out.file());
    std::fclose(in);
    return out.take();
}

std::string without_nul(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '\0') kept.push_back(c);
    return kept;
}

// The line reader skips a scrambled 0 that is pending when a call begins
// and drops an unfinished last line; otherwise it delivers what decode does.
void check_skeleton(const std::string& scrambled, int count) {
    const Reading lines = read_lines(scrambled, count);
    const Decoding whole = decode(scrambled);
    const std::string read = without_nul(lines.text);
    const std::string decoded = without_nul(whole.text);
    if (decoded.compare(0, read.size(), read) != 0) fail("lines read are not the decoded text");
    if (decoded.find_first_of("\r\n", read.size()) != std::string::npos) fail("a finished line was not read");
    if (!lines.messages.empty() && lines.messages != whole.messages) fail("other checksum messages than decode");
}

void check_round_trip(std::string plain, int count) {
    // A NUL at the start of a line would be skipped as "no pending byte".
    for (char& c : plain)
        if (c == '\0') c = '\1';
    const std::string scrambled = encode(plain);
    if (scrambled.size() != plain.size() + 1) fail("encoded size");
    const Decoding whole = decode(scrambled);
    if (whole.text != plain || !whole.messages.empty()) fail("decode does not give the plain text back");
    const Reading lines = read_lines(scrambled, count);
    // Of a last line without line end, only whole pieces of count characters come.
    const std::string tail = plain.substr(std::min(lines.text.size(), plain.size()));
    if (plain.compare(0, lines.text.size(), lines.text) != 0 || tail.find_first_of("\r\n") != std::string::npos ||
        tail.size() >= static_cast<std::size_t>(count))
        fail("the line reader does not give the lines back");
    if (!lines.messages.empty()) fail("a checksum message for an encoded text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int count = 1 + data[0] % 130;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    check_skeleton(bytes, count);
    check_round_trip(bytes, count);
    return 0;
}
