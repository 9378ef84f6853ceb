// Room codec/: the skeleton file codec and the morv-skel program. It may
// include base/ only, so that the codec builds and is fuzzed alone.
//
// The scrambled format of the skeleton files: every byte of the plain text
// rotated by a fixed number of bits, then one scrambled checksum byte (the
// sum of the plain bytes modulo 256). read_line unscrambles a file line by
// line as the assembly needs it; encode_file and decode_file convert whole
// files. Files are read and written as binary bytes, without translation.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace morv {

// The count with which a run reads skeleton lines: 126 characters and the
// line end fit, so skeleton texts keep their lines to 126 characters.
inline constexpr int kSkeletonLineCount = 127;

class SkeletonReader {
public:
    explicit SkeletonReader(std::FILE* messages = stdout);

    // Starts a new file: nothing pending, checksum 0, no failure seen.
    void reset();

    // Stores the next line of `file`, line end included, and a NUL after it
    // in `buffer` (which holds count + 1 characters, count >= 1); returns the
    // number of characters stored. A line longer than count characters comes
    // in pieces of count characters. At the end of the text: 0 when the
    // checksum is right, -1 when it is wrong (after the two checksum lines),
    // when nothing is left to read or when a read failed (read_error).
    int read_line(std::FILE* file, char* buffer, int count);

    // Scrambles the whole plain text of `in` into `out`, checksum last.
    void encode_file(std::FILE* in, std::FILE* out);
    // The same for a plain text already read.
    void encode_text(const std::string& plain, std::FILE* out);
    // Unscrambles the whole skeleton file `in` into `out`; a wrong checksum
    // is reported by the two checksum lines.
    void decode_file(std::FILE* in, std::FILE* out);

    // True once the two checksum lines were printed since reset.
    bool checksum_failed() const { return checksum_failed_; }
    // The error number of a read of the file that failed since reset (0:
    // none); read_line then returns -1 without a checksum message.
    int read_error() const { return read_error_; }

    static unsigned char scramble(unsigned char plain);
    static unsigned char unscramble(unsigned char scrambled);

private:
    bool verify(unsigned char stored);
    void add_to_checksum(unsigned char plain);

    std::FILE* messages_;
    unsigned char pending_ = 0;   // next scrambled byte of the file; 0 is none
    std::uint16_t checksum_ = 0;  // sum of the text bytes so far, modulo 256
    bool checksum_failed_ = false;
    int read_error_ = 0;
};

}  // namespace morv
