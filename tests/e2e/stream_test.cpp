// A generated scanner reading a stream without a file descriptor: the bytes
// of a file scanned from memory through fmemopen give the same listing as
// the file itself, for inputs shorter and longer than one read block.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

struct StreamCase {
    const char* name;
    std::string input;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class MemoryStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(MemoryStream, ListsAsTheFileDoes) {
    GeneratedScanner from_file, from_memory;
    ASSERT_EQ(from_file.generate(kWords).status, 0);
    ASSERT_EQ(from_file.compile().status, 0);
    ASSERT_EQ(from_memory.generate(kListingHeader + std::string(kWords) + kListingMain, "-n").status, 0);
    Outcome compiled = from_memory.compile();
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome expected = from_file.scan(GetParam().input);
    from_memory.dir().write("input.txt", GetParam().input);
    Outcome got = from_memory.shell("./scanner input.txt memory");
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
