// The skeleton codec: scrambling round trips, line-by-line reading with the
// held-back checksum byte, and the checksum verdicts with their messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "codec/SkeletonReader.h"
#include "support/Messages.h"

namespace morv {
namespace {

using test::contents;

// Room for 126 characters and their line feed; buffers hold one byte more for the terminating NUL.
constexpr int kCount = 127;

// A temporary binary file holding the given bytes, positioned at its start.
std::FILE* file_with(const std::string& bytes) {
    // The size is passed along, so NUL bytes reach the file too. The rewind is required between
    // writing and reading the same stream. The caller closes the file, which also deletes it.
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

class Codec : public ::testing::Test {
protected:
    std::string messages() { return messages_.text(); }

    std::string encode(const std::string& plain) {
        std::FILE* in = file_with(plain);
        std::FILE* out = std::tmpfile();
        reader.encode_file(in, out);
        std::string bytes = contents(out);
        std::fclose(in);
        std::fclose(out);
        return bytes;
    }

    // Calls decode_file without a reset() before it. Tests run several encodes and decodes on the
    // one reader, so each run must begin its own sum.
    std::string decode(const std::string& scrambled) {
        std::FILE* in = file_with(scrambled);
        std::FILE* out = std::tmpfile();
        reader.decode_file(in, out);
        std::string bytes = contents(out);
        std::fclose(in);
        std::fclose(out);
        return bytes;
    }

    // Every line read_line delivers, then the result that ended the reading.
    struct Reading {
        std::vector<std::string> lines;
        // The result that ended the loop: 0 when the stored checksum matched, -1 otherwise. The 1
        // is overwritten by the first read_line call.
        int end = 1;
    };

    // Resets the reader first, so each reading stands alone. A result of 1 or more is the length
    // of the piece in the buffer, and the line is built from that length rather than up to the
    // first NUL.
    Reading read_lines(const std::string& scrambled, int count = kCount) {
        std::FILE* file = file_with(scrambled);
        reader.reset();
        Reading reading;
        std::vector<char> buffer(static_cast<std::size_t>(count) + 1);
        while ((reading.end = reader.read_line(file, buffer.data(), count)) >= 1) {
            EXPECT_EQ(buffer[static_cast<std::size_t>(reading.end)], '\0');
            reading.lines.emplace_back(buffer.data(), static_cast<std::size_t>(reading.end));
        }
        std::fclose(file);
        return reading;
    }

    // Must stay declared before reader, whose initializer takes the file from it.
    test::Messages messages_;
    SkeletonReader reader{messages_.file()};
};

// The checksum is the sum of the plain bytes modulo 256. "ab\ncd\n" sums to 414, which gives 158;
// with its 'a' changed to 'b' the sum is 415, which gives 159.
const char* const kChecksumLines =
    "Error in checksum => stored: 158\n"
    "                 calculated: 159\n";

TEST_F(Codec, UnscrambleUndoesScrambleForEveryByte) {
    // The count also narrows down the rotation: by 4 bits, 16 bytes would stay unchanged, and by 2
    // or 6 bits, 4 would. Two means an odd distance.
    int unchanged = 0;
    for (int b = 0; b < 256; ++b) {
        unsigned char byte = static_cast<unsigned char>(b);
        EXPECT_EQ(SkeletonReader::unscramble(SkeletonReader::scramble(byte)), byte);
        if (SkeletonReader::scramble(byte) == byte) ++unchanged;
    }
    // Only the bytes whose bits are all equal survive a rotation unchanged.
    EXPECT_EQ(unchanged, 2);
}

TEST_F(Codec, RoundTripGivesThePlainTextBack) {
    std::string every_byte;
    for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
    for (const std::string& plain : {std::string(), std::string("a\n"), std::string("two\nlines\n"),
                                     std::string("no line end"), std::string("x\r\ny\r\n"), every_byte}) {
        std::string scrambled = encode(plain);
        // The extra byte is the checksum at the end of the file.
        ASSERT_EQ(scrambled.size(), plain.size() + 1);
        EXPECT_EQ(decode(scrambled), plain);
    }
    EXPECT_EQ(messages(), "");
}

// The sum of no bytes is 0, and scrambling leaves 0 as it is. This one byte is what tells an empty
// text, ending with 0, from an empty file, ending with -1.
TEST_F(Codec, EmptyTextIsTheSingleByteZero) {
    EXPECT_EQ(encode(""), std::string(1, '\0'));
    Reading reading = read_lines(encode(""));
    EXPECT_TRUE(reading.lines.empty());
    EXPECT_EQ(reading.end, 0);
    EXPECT_EQ(messages(), "");
}

struct LineCase {
    const char* name;
    std::string plain;
    std::vector<std::string> lines;
    int end;
};

class ReadLine : public Codec, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLine, DeliversTheLinesAndTheVerdict) {
    const LineCase& c = GetParam();
    Reading reading = read_lines(encode(c.plain));
    EXPECT_EQ(reading.lines, c.lines);
    EXPECT_EQ(reading.end, c.end);
    EXPECT_EQ(messages(), "");
    // Looked at in the -1 case too: -1 alone does not mean a mismatch, checksum_failed() does.
    EXPECT_FALSE(reader.checksum_failed());
}

const std::string k126(126, 'a');
const std::string k127(127, 'a');

// Carriage return and line feed each end a line, so "x\r\n" comes as two. An undelivered last line
// still counts in the sum: "ab\ncd" adds up to 404, stored as 148, and the verdict is 0 although
// "cd" is lost. A skipped NUL adds nothing, so the sum still matches.
INSTANTIATE_TEST_SUITE_P(
    Codec, ReadLine,
    ::testing::Values(LineCase{"TwoLines", "ab\ncd\n", {"ab\n", "cd\n"}, 0},
                      LineCase{"CrLfLinesEndInTheCarriageReturn", "x\r\ny\r\n", {"x\r", "\n", "y\r", "\n"}, 0},
                      LineCase{"LastLineWithoutLineEndIsNotDelivered", "ab\ncd", {"ab\n"}, 0},
                      LineCase{"LineOfCountMinusOneIsWhole", k126 + "\n", {k126 + "\n"}, 0},
                      LineCase{"LongerLineComesInPiecesOfCount", k127 + "\nb\n", {k127, "\n", "b\n"}, 0},
                      LineCase{"TwoPiecesAndARest", k127 + k127 + "cd\n", {k127, k127, "cd\n"}, 0},
                      // z + | + line feed sum to 256: the checksum byte is 0, which is
                      // skipped as no pending byte, so the text ends with -1.
                      LineCase{"ChecksumByteZeroEndsWithMinusOne", "z|\n", {"z|\n"}, -1},
                      LineCase{"NulStartingALineIsSkipped", std::string("a\n\0b\n", 5), {"a\n", "b\n"}, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// There is no checksum byte to compare, so nothing is reported and only the -1 shows that the file
// was not a complete skeleton.
TEST_F(Codec, ZeroByteFileGivesMinusOneWithoutMessage) {
    Reading reading = read_lines("");
    EXPECT_TRUE(reading.lines.empty());
    EXPECT_EQ(reading.end, -1);
    EXPECT_EQ(decode(""), "");
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(reader.checksum_failed());
}

TEST_F(Codec, ChangedByteIsReportedAtTheEnd) {
    std::string scrambled = encode("ab\ncd\n");
    // Each plain byte has its scrambled byte at the same position, so this turns the first 'a'
    // into 'b'.
    scrambled[0] = static_cast<char>(SkeletonReader::scramble('b'));
    Reading reading = read_lines(scrambled);
    // Lines are handed out before the verdict is known: the altered "bb\n" has long been delivered
    // when -1 arrives.
    EXPECT_EQ(reading.lines, (std::vector<std::string>{"bb\n", "cd\n"}));
    EXPECT_EQ(reading.end, -1);
    EXPECT_EQ(messages(), kChecksumLines);
    EXPECT_TRUE(reader.checksum_failed());
    reader.reset();
    EXPECT_FALSE(reader.checksum_failed());
}

TEST_F(Codec, DecodeReportsAChangedByte) {
    std::string scrambled = encode("ab\ncd\n");
    scrambled[0] = static_cast<char>(SkeletonReader::scramble('b'));
    // The whole text is written despite the mismatch, so a caller has to ask checksum_failed()
    // before relying on the output.
    EXPECT_EQ(decode(scrambled), "bb\ncd\n");
    EXPECT_EQ(messages(), kChecksumLines);
    EXPECT_TRUE(reader.checksum_failed());
}

TEST_F(Codec, ReadingPastTheEndGivesMinusOne) {
    std::FILE* file = file_with(encode("a\n"));
    reader.reset();
    char buffer[kCount + 1];
    EXPECT_EQ(reader.read_line(file, buffer, kCount), 2);
    EXPECT_EQ(reader.read_line(file, buffer, kCount), 0);
    // The checksum byte was used up by the call that gave 0. A loop must therefore stop at the
    // first result below 1, or it would take this -1 for the verdict.
    EXPECT_EQ(reader.read_line(file, buffer, kCount), -1);
    EXPECT_EQ(messages(), "");
    std::fclose(file);
}

TEST_F(Codec, ResetStartsTheChecksumAfresh) {
    // The second file is read with the same reader and must not inherit the
    // first one's running sum or pending byte.
    EXPECT_EQ(read_lines(encode("ab\nc")).end, 0);
    // "ab\nc" leaves a sum of 304, or 48 modulo 256. Carried over, it would turn this text's 130
    // into 178 and end the reading with -1.
    Reading second = read_lines(encode("x\n"));
    EXPECT_EQ(second.lines, std::vector<std::string>{"x\n"});
    EXPECT_EQ(second.end, 0);
}

}  // namespace
}  // namespace morv
