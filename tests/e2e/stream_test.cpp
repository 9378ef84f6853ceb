// A generated scanner reading a stream without a file descriptor: the bytes
// of a file scanned from memory through fmemopen give the same listing as
// the file itself, for inputs shorter and longer than one read block.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The header and user code of a scanner that reads the named file into
// memory and lists it from there as the generated main lists a file.
const char* const kMemoryHeader = "#define _POSIX_C_SOURCE 200809L\n#include <stdio.h>\n#include <stdlib.h>\n";
const char* const kMemoryMain = R"code(int main(int argc, char **argv)
{
    static char bytes[1 << 22];
    FILE *file = fopen(argv[argc - 1], "rb"), *memory;
    size_t size = fread(bytes, 1, sizeof bytes, file), i;
    char *value, escaped[5];
    fclose(file);
    memory = fmemopen(bytes, size, "rb");
    if (memory == 0 || INIT_LEXER(memory) != 0) return 1;
    while ((value = LEXER()) != 0) {
        printf("%d:%d\t%s\t", LINE, COLUMN, value);
        for (i = 0; i < morv_scan.length; i++) {
            morv_escape_byte((unsigned char)TRANSIT[i], escaped);
            fputs(escaped, stdout);
        }
        putchar('\n');
    }
    fclose(memory);
    return morv_scan.failed;
}
)code";

struct StreamCase {
    const char* name;
    std::string input;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(const std::string& unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; i++) text += unit;
    return text;
}

class MemoryStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MemoryStream, ListsAsTheFileDoes) {
    GeneratedScanner from_file, from_memory;
    ASSERT_EQ(from_file.generate(kWords).status, 0);
    ASSERT_EQ(from_file.compile().status, 0);
    ASSERT_EQ(from_memory.generate(kMemoryHeader + std::string(kWords) + kMemoryMain, "-n").status, 0);
    Outcome compiled = from_memory.compile();
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome expected = from_file.scan(GetParam().input), got = from_memory.scan(GetParam().input);
    ASSERT_EQ(expected.status, 0);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, expected.err);
    EXPECT_EQ(got.out, expected.out);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MemoryStream,
    ::testing::Values(StreamCase{"Short", "IF X\nIFX ? Y2"}, StreamCase{"NulBytes", std::string("IF\0X\n\0", 6)},
                      StreamCase{"ManyBlocks", repeated("IFX AB\nIF C ", 40000)},
                      StreamCase{"TokenLongerThanBlock", "IF " + std::string(150000, 'Q') + "\nIF"}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv::test
