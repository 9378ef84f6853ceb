// Generated scanners on awkward input: bytes of 128 and above, NUL bytes,
// CRLF line ends, tokens longer than one read block, many blocks, standard
// input and pipes, and inputs that cannot be read.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The range's bounds are the bytes 0x80 and 0xff themselves.
const char* const kHighBytes =
    "%%\n"
    "ident [A-Z]+\n"
    "high [\x80-\xff]+\n"
    "%%\n"
    "{ident} return \"ID\";\n"
    "{high} return \"HIGH\";\n"
    "%%\n";

// A backslash that ends an expression stands for the byte 0.
const char* const kNulInToken =
    "%%\n"
    "zero \\\n"
    "tok [A-Z]+{zero}[A-Z]+\n"
    "%%\n"
    "{tok} return \"TOK\";\n"
    "%%\n";

// The eol rule takes an optional carriage return with the newline, so CRLF comes out as one token,
// and {blank} has no action, so blanks are skipped without a listing line.
const char* const kLineEnds = R"spec(%%
ident [A-Z]+
eol [\r]?[\n]
blank [ ]+
%%
IF return "IF";
{ident} return "ID";
{eol} return "EOL";
{blank}
%%
)spec";

// GoogleTest makes a new fixture object for each test, so no test sees another's generated files.
// Within a test, build() has to come first, because expect_scan() and the shell commands run the
// scanner it compiles.
class Input : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void build(const char* spec) {
        Outcome compiled = scanner.generate(spec);
        // morv reports its errors on standard output, hence out here and err for the compiler
        // below.
        ASSERT_EQ(compiled.status, 0) << compiled.out;
        compiled = scanner.compile();
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        ASSERT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    }

    // Status 0 is expected even when err is not empty: an unexpected character is reported and
    // scanning goes on after it.
    void expect_scan(const std::string& input, const std::string& out, const std::string& err = "") {
        Outcome r = scanner.scan(input);
        EXPECT_EQ(r.out, out);
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.status, 0);
    }

    GeneratedScanner scanner;
};

TEST_F(Input, BytesFrom128MatchedThroughRange) {
    build(kHighBytes);
    // Columns count bytes: the pair c3 a9 fills 1 and 2, T is 3, ff 80 fills 4 and 5, and the
    // blank at 6 matches no rule.
    expect_scan("\xc3\xa9T\xff\x80 ", "1:1\tHIGH\t\\xc3\\xa9\n1:3\tID\tT\n1:4\tHIGH\t\\xff\\x80\n",
                "1:6: unexpected character  \n");
}

TEST_F(Input, UnmatchedHighByteIsEscapedInMessage) {
    build(kWords);
    expect_scan("X\xe9Y", "1:1\tID\tX\n1:3\tID\tY\n", "1:2: unexpected character \\xe9\n");
}

TEST_F(Input, NulByteIsAnOrdinaryByte) {
    build(kWords);
    // The explicit length keeps the bytes from the NUL on; without it the string would end after
    // "IF".
    expect_scan(std::string("IF\0X\n", 5), "1:1\tIF\tIF\n1:4\tID\tX\n", "1:3: unexpected character \\x00\n");
}

TEST_F(Input, NulByteInsideToken) {
    build(kNulInToken);
    expect_scan(std::string("AB\0CD", 5), "1:1\tTOK\tAB\\x00CD\n");
}

TEST_F(Input, CrlfLineEnds) {
    build(kLineEnds);
    expect_scan("IF\r\nX\r\nY", "1:1\tIF\tIF\n1:3\tEOL\t\\r\\n\n2:1\tID\tX\n2:2\tEOL\t\\r\\n\n3:1\tID\tY\n");
}

TEST_F(Input, TokenLongerThanReadBlock) {
    build(kWords);
    std::string word(1500000, 'A');
    // The word fills columns 1 to 1500000 and the blank 1500001, so IF starts at 1500002.
    std::string expected = "1:1\tID\t" + word + "\n1:1500002\tIF\tIF\n";
    expect_scan(word + " IF", expected);
    // Reuses the input.txt left by expect_scan(); a pipe may hand over fewer bytes per read than a
    // file does.
    Outcome piped = scanner.shell("cat input.txt | ./scanner");
    EXPECT_EQ(piped.out, expected);
    EXPECT_EQ(piped.status, 0);
}

TEST_F(Input, TokensAcrossManyBlocks) {
    build(kWords);
    std::string input, expected;
    for (int line = 1; line <= 100000; line++) {
        input += "IFX AB\n";
        expected += std::to_string(line) + ":1\tIFX\tIFX\n" + std::to_string(line) + ":5\tID\tAB\n";
    }
    expect_scan(input, expected);
    Outcome piped = scanner.shell("cat input.txt | ./scanner");
    EXPECT_EQ(piped.out, expected);
}

TEST_F(Input, StandardInputWithoutArgument) {
    build(kWords);
    scanner.dir().write("input.txt", "IF X");
    Outcome r = scanner.shell("./scanner < input.txt");
    EXPECT_EQ(r.out, "1:1\tIF\tIF\n1:4\tID\tX\n");
    EXPECT_EQ(r.status, 0);
}

struct FailureCase {
    const char* name;
    const char* command;
    const char* err;
};

// Without this GoogleTest would print the parameter as raw bytes, pointer values included.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class InputFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(InputFailure, ExitsWithStatusOne) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kWords).status, 0);
    ASSERT_EQ(scanner.compile().status, 0);
    Outcome r = scanner.shell(GetParam().command);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 1);
}

// On Linux a directory opens for reading and fails only at the first read, so ReadError reports a
// position instead of "cannot open". The names become part of the test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Main, InputFailure,
    ::testing::Values(FailureCase{"MissingFile", "./scanner nothere",
                                  "cannot open nothere: No such file or directory\n"},
                      FailureCase{"ReadError", "mkdir d && ./scanner d", "1:1: read error: Is a directory\n"},
                      FailureCase{"TwoArguments", "./scanner a b", "usage: ./scanner [file]\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv::test
