#include "codec/SkeletonReader.h"

#include <cerrno>

#include "base/SystemFile.h"

namespace morv {

namespace {

// Both directions of the scrambling rotate by this many bits.
constexpr int kRotation = 3;

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;

}  // namespace

SkeletonReader::SkeletonReader(std::FILE* messages) : messages_(messages) {}

unsigned char SkeletonReader::scramble(unsigned char plain) {
    return static_cast<unsigned char>((plain << kRotation) | (plain >> (8 - kRotation)));
}

unsigned char SkeletonReader::unscramble(unsigned char scrambled) {
    return static_cast<unsigned char>((scrambled >> kRotation) | (scrambled << (8 - kRotation)));
}

void SkeletonReader::reset() {
    pending_ = 0;
    checksum_ = 0;
    checksum_failed_ = false;
    read_error_ = 0;
}

void SkeletonReader::add_to_checksum(unsigned char plain) {
    checksum_ = static_cast<std::uint16_t>((checksum_ + plain) % 256);
}

// Compares the stored checksum with the running one; prints the two
// checksum lines when they differ.
bool SkeletonReader::verify(unsigned char stored) {
    if (stored == checksum_) return true;
    std::fprintf(messages_, "Error in checksum => stored: %d\n", stored);
    std::fprintf(messages_, "                 calculated: %d\n", checksum_);
    checksum_failed_ = true;
    return false;
}

// One byte is always held back: a byte is text only when another byte
// follows it, and the last byte of the file is the stored checksum. A
// pending 0 counts as none, so a scrambled 0 left pending by the previous
// call is skipped.
int SkeletonReader::read_line(std::FILE* file, char* buffer, int count) {
    if (pending_ == 0) {
        int c = read_byte(file);
        if (c == EOF && std::ferror(file)) read_error_ = errno;
        if (c == EOF) return -1;
        pending_ = static_cast<unsigned char>(c);
    }
    int stored = 0;
    for (;;) {
        if (stored == count) break;  // the rest of the line comes in the next piece
        unsigned char d = unscramble(pending_);
        int next = read_byte(file);
        if (next == EOF) {
            pending_ = 0;
            buffer[0] = '\0';
            if (std::ferror(file)) read_error_ = errno;
            if (read_error_ != 0) return -1;
            return verify(d) ? 0 : -1;
        }
        pending_ = static_cast<unsigned char>(next);
        add_to_checksum(d);
        buffer[stored++] = static_cast<char>(d);
        if (d == kLineFeed || d == kCarriageReturn) break;
    }
    buffer[stored] = '\0';
    return stored;
}

void SkeletonReader::encode_file(std::FILE* in, std::FILE* out) {
    std::string plain;
    for (int c; (c = std::getc(in)) != EOF;) plain.push_back(static_cast<char>(c));
    encode_text(plain, out);
}

void SkeletonReader::encode_text(const std::string& plain, std::FILE* out) {
    unsigned int checksum = 0;
    for (char c : plain) {
        const unsigned char byte = static_cast<unsigned char>(c);
        checksum = (checksum + byte) % 256;
        std::putc(scramble(byte), out);
    }
    std::putc(scramble(static_cast<unsigned char>(checksum)), out);
}

void SkeletonReader::decode_file(std::FILE* in, std::FILE* out) {
    checksum_ = 0;
    int c = std::getc(in);
    if (c == EOF) return;
    unsigned char d = unscramble(static_cast<unsigned char>(c));
    while ((c = std::getc(in)) != EOF) {
        add_to_checksum(d);
        std::putc(d, out);
        d = unscramble(static_cast<unsigned char>(c));
    }
    verify(d);
}

}  // namespace morv
