// Classes of code points as UTF-8: the byte-range sequences of a range must
// match exactly the UTF-8 encodings of its code points and no other byte
// sequence. Checked against an encoder and a validating decoder written
// here, over every code point of each test range and random byte strings;
// then end to end, through morv-flex --utf8 and a built MORV scanner.
#include <gtest/gtest.h>

#include <random>

#include "flexspec/Utf8Ranges.h"
#include "support/RunDir.h"

namespace morv::flex {
namespace {

// The encoding by the table of RFC 3629.
std::string encode(std::uint32_t c) {
    std::string out;
    if (c <= 0x7F) {
        out += static_cast<char>(c);
    } else if (c <= 0x7FF) {
        out += static_cast<char>(0xC0 + c / 64);
        // U+0400 gives 0xC0 + 16 = 0xD0 and 0x80 + 0 = 0x80.
        out += static_cast<char>(0x80 + c % 64);
    } else if (c <= 0xFFFF) {
        // U+20AC is 8364: 8364 / 4096 = 2 gives 0xE2, 130 % 64 = 2 gives 0x82 and 8364 % 64 = 44
        // gives 0xAC. Surrogates are not refused here; they are encoded like other three-byte
        // values.
        out += static_cast<char>(0xE0 + c / 4096);
        out += static_cast<char>(0x80 + c / 64 % 64);
        out += static_cast<char>(0x80 + c % 64);
    } else {
        out += static_cast<char>(0xF0 + c / 262144);
        out += static_cast<char>(0x80 + c / 4096 % 64);
        out += static_cast<char>(0x80 + c / 64 % 64);
        out += static_cast<char>(0x80 + c % 64);
    }
    return out;
}

// The code point of bytes when they are exactly one well-formed UTF-8
// character, else -1.
long decode(const std::string& bytes) {
    if (bytes.empty()) return -1;
    auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    // The high bits of the lead byte fix the length: 110, 1110 and 11110 announce 2, 3 and 4
    // bytes. A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up yields 0 and is refused
    // below.
    size_t length = b(0) < 0x80 ? 1 : b(0) >> 5 == 6 ? 2 : b(0) >> 4 == 14 ? 3 : b(0) >> 3 == 30 ? 4 : 0;
    if (length == 0 || bytes.size() != length) return -1;
    // The shifted mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    long c = length == 1 ? b(0) : b(0) & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if (b(k) >> 6 != 2) return -1;
        c = c * 64 + (b(k) & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: C1 BF has the right shape but decodes to
    // 0x7F, below the 0x80 that a two-byte form must reach.
    const long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    return c;
}

// The whole string has to fit a single sequence of the same length, byte by byte with inclusive
// bounds; a matching prefix does not count.
bool matches(const std::vector<ByteRangeSequence>& sequences, const std::string& bytes) {
    for (const ByteRangeSequence& sequence : sequences) {
        if (sequence.size() != bytes.size()) continue;
        bool all = true;
        for (size_t k = 0; k < bytes.size() && all; ++k) {
            auto byte = static_cast<unsigned char>(bytes[k]);
            all = byte >= sequence[k].first && byte <= sequence[k].second;
        }
        if (all) return true;
    }
    return false;
}

std::vector<ByteRangeSequence> sequences_of(const CodeSet& set) {
    std::vector<ByteRangeSequence> all;
    for (CodeRange range : set) {
        std::vector<ByteRangeSequence> part = utf8_sequences(range.lo, range.hi);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Comparing as long keeps a negative c negative, so the -1 of decode() lies in no range.
bool in_set(const CodeSet& set, long c) {
    for (CodeRange range : set) {
        if (c >= static_cast<long>(range.lo) && c <= static_cast<long>(range.hi)) return true;
    }
    return false;
}

// Several ranges straddle a change of encoded length (0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000), one
// spans the surrogates, and others reach the last code point.
const CodeSet kTestSets[] = {
    {{0x0400, 0x04FF}},
    {{0x80, 0x7FF}},
    {{0x7F, 0x80}},
    {{0x7FF, 0x800}},
    {{0xD000, 0xE0FF}},
    {{0xFFFF, 0x10000}},
    {{0x3B1, 0x3C9}, {0x4E00, 0x9FFF}, {0x1F600, 0x1F64F}},
    {{0, 0x10FFFF}},
    {{0x10FFFE, 0x10FFFF}},
    {{0x41, 0x5A}, {0xE9, 0xE9}, {0x20AC, 0x20AC}},
};

// Members are tried exhaustively, non-members by sampling, and random bytes against decode(),
// which also covers malformed strings that encode() cannot produce. The fixed seed makes a failure
// repeatable.
TEST(Utf8Classes, EveryCodePointAndNoOtherSequence) {
    std::mt19937 random(7);
    for (const CodeSet& given : kTestSets) {
        CodeSet set = normalize(given);
        std::vector<ByteRangeSequence> sequences = sequences_of(set);
        for (CodeRange range : set) {
            for (std::uint32_t c = range.lo; c <= range.hi; ++c) {
                ASSERT_TRUE(matches(sequences, encode(c))) << std::hex << c;
            }
        }
        for (CodeRange range : complement(set)) {
            for (std::uint32_t c = range.lo; c <= range.hi; c += 1 + random() % 97) {
                ASSERT_FALSE(matches(sequences, encode(c))) << std::hex << c;
            }
            // The random step of 1 to 97 can jump over the end of the range, where an off-by-one
            // bound would show, so that code point is tried by itself.
            ASSERT_FALSE(matches(sequences, encode(range.hi))) << std::hex << range.hi;
        }
        for (int k = 0; k < 200000; ++k) {
            std::string bytes;
            size_t length = 1 + random() % 4;
            for (size_t b = 0; b < length; ++b) {
                unsigned pick = random() % 4;
                // Lead bytes, continuation bytes and the edges where forms go wrong.
                unsigned byte = pick == 0   ? random() % 256
                                : pick == 1 ? 0x80 + random() % 64
                                : pick == 2 ? 0xC0 + random() % 64
                                            : "\xc0\xc1\xe0\xed\xf0\xf4\xf5\x7f"[random() % 8] & 0xFF;
                bytes += static_cast<char>(byte);
            }
            long c = decode(bytes);
            // Checks both directions at once: a match needs a well-formed character of the set,
            // and such a character needs a match.
            ASSERT_EQ(matches(sequences, bytes), c >= 0 && in_set(set, c)) << "bytes of length " << bytes.size();
        }
    }
}

// The first range splits around the surrogates into D700-D7FF and E000-E000, and the second is cut
// to 10FFFF alone, hence three ranges. The size is asserted first because the indexing below
// depends on it.
TEST(Utf8Classes, SurrogatesAndTheTopAreLeftOut) {
    CodeSet set = normalize({{0xD700, 0xE000}, {0x10FFFF, 0x200000}});
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(set[0].hi, 0xD7FFu);
    EXPECT_EQ(set[1].lo, 0xE000u);
    EXPECT_EQ(set[2].hi, 0x10FFFFu);
}

TEST(Utf8Classes, ScannerOfAConvertedClass) {
    morv::test::RunDir dir;
    dir.write("utf8.l",
              "%%\n"
              "[\\u{0400}-\\u{04FF}]+ { printf(\"CYR %d\\n\", (int)yyleng); }\n"
              "[^\\u{0400}-\\u{04FF}\\n] { printf(\"OTHER %d\\n\", (int)yyleng); }\n"
              "\\n ;\n"
              "%%\n");
    // The converter runs MORV itself through --run, and cc then links the generated scanner with a
    // main() read from standard input; -x c is needed there because standard input has no file
    // extension.
    std::string command = std::string(MORV_FLEX_EXE) + " utf8.l -o utf8.morv --utf8 --quiet --run " + MORV_EXE +
                          " utf8.morv utf8.c --warning-free -n 2>&1 && cc -w -o scan utf8.c -x c - <<'EOF'\n"
                          "#include <stdio.h>\n"
                          "const char *lexer0(void);\n"
                          "int init_lexer0(FILE *);\n"
                          "int main(void) { while (lexer0()) {} return 0; }\n"
                          "EOF\n";
    ASSERT_EQ(dir.run("sh", {"-c", command}).status, 0);
    std::string text, expected;
    // These 256 letters of two bytes each form one unbroken run, so the first rule should report a
    // single token of 512 bytes.
    for (std::uint32_t c = 0x0400; c <= 0x04FF; ++c) text += encode(c);
    expected += "CYR " + std::to_string(text.size()) + "\n";
    text += "\n" + encode(0x3FF) + encode(0x500) + "\xd0\n";
    expected += "OTHER 2\nOTHER 2\n";
    dir.write("input", text);
    ASSERT_EQ(dir.run("sh", {"-c", "./scan < input > out 2> err"}).status, 0);
    EXPECT_EQ(dir.read("out"), expected);
    // A lead byte without its continuation is no character of either class.
    EXPECT_EQ(dir.read("err"), "2:5: unexpected character \\xd0\n");
}

}  // namespace
}  // namespace morv::flex
