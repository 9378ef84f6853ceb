// The platform file layer: text-mode reading and names with trailing blanks.
#include "base/TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace morv {
namespace {

// Writes raw bytes to a temporary file and collects what TextReader returns in pieces of at most
// max characters, until read_line reports the end. Line feeds stay in the pieces, so the tests can
// tell a finished line from a cut one. The last test covers platform_name, which needs no file.
std::vector<std::string> read_pieces(const std::string& bytes, std::size_t max) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    TextReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.read_line(line, max)) lines.push_back(line);
    std::fclose(file);
    return lines;
}

TEST(TextReader, DropsEveryCarriageReturn) {
    EXPECT_EQ(read_pieces("a\r\nb\rc\n", 255), (std::vector<std::string>{"a\n", "bc\n"}));
}

TEST(TextReader, CtrlZEndsTheData) {
    // The literal is split because c is a hex digit and would otherwise become part of the \x1A
    // escape.
    EXPECT_EQ(read_pieces("a\nb\x1A"
                          "c\nd\n",
                          255),
              (std::vector<std::string>{"a\n", "b"}));
}

TEST(TextReader, LongLineComesInPieces) {
    std::string line(600, 'x');
    // 600 characters come as 255 + 255 + 90, and the line feed joins the last piece.
    auto pieces = read_pieces(line + "\n", 255);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 255u);
    EXPECT_EQ(pieces[1].size(), 255u);
    EXPECT_EQ(pieces[2], std::string(90, 'x') + "\n");
}

TEST(TextReader, FinalLineWithoutLineFeed) {
    EXPECT_EQ(read_pieces("a\nlast", 255), (std::vector<std::string>{"a\n", "last"}));
}

TEST(PlatformName, TrailingBlanksAreNotPartOfTheName) {
    EXPECT_EQ(platform_name("transit.gen "), "transit.gen");
    EXPECT_EQ(platform_name("lexer.c     "), "lexer.c");
    EXPECT_EQ(platform_name(" a b "), " a b");
}

}  // namespace
}  // namespace morv
