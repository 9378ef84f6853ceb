// morv-skel as the build runs it: encode, decode and check, their exit
// statuses, and the failures that must stop a build.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/RunDir.h"

namespace morv {
namespace {

class SkelTool : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return dir_.file(name); }
    void write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }
    std::string read(const std::string& name) const { return dir_.read(name); }

    // Exit status of morv-skel with the given arguments (file names in the
    // test directory); its messages are discarded.
    int skel(const std::string& args) const {
        std::string command = "cd '" + dir_.path() + "' && '" MORV_SKEL_EXE "' " + args + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    test::RunDir dir_;
};

TEST_F(SkelTool, BadArgumentsGiveStatusOne) {
    write("plain", "a\n");
    for (const char* args : {"", "encode", "encode plain", "encode plain out extra", "scramble plain out",
                             "encode missing out", "decode missing out"}) {
        EXPECT_EQ(skel(args), 1) << args;
    }
}

TEST_F(SkelTool, EncodeDecodeAndCheckRoundTrip) {
    write("plain", "int main(void) { return 0; }\r\n\n");
    ASSERT_EQ(skel("encode plain scrambled"), 0);
    EXPECT_NE(read("scrambled"), read("plain"));
    ASSERT_EQ(skel("decode scrambled back"), 0);
    EXPECT_EQ(read("back"), read("plain"));
    EXPECT_EQ(skel("check scrambled plain"), 0);
}

TEST_F(SkelTool, WrongChecksumFailsDecode) {
    write("plain", "ab\n");
    ASSERT_EQ(skel("encode plain scrambled"), 0);
    std::string bytes = read("scrambled");
    bytes[0] = static_cast<char>(bytes[0] ^ 0x10);
    write("scrambled", bytes);
    EXPECT_EQ(skel("decode scrambled back"), 1);
    EXPECT_EQ(skel("check scrambled plain"), 1);
}

// A run would drop a last line without line end: encode refuses the text
// and makes no skeleton file of it.
TEST_F(SkelTool, EncodeRefusesALastLineWithoutLineEnd) {
    for (const char* plain : {"a\nb", "x"}) {
        write("plain", plain);
        EXPECT_EQ(skel("encode plain scrambled"), 1) << plain;
        EXPECT_EQ(skel("decode scrambled back"), 1) << "made a skeleton of " << plain;
    }
    for (const char* plain : {"", "a\nb\n", "a\r"}) {
        write("plain", plain);
        EXPECT_EQ(skel("encode plain scrambled"), 0) << plain;
        EXPECT_EQ(skel("check scrambled plain"), 0) << plain;
    }
}

struct CheckCase {
    const char* name;
    std::string plain;
    int status;
};

class Check : public SkelTool, public ::testing::WithParamInterface<CheckCase> {};

// A run reads skeleton lines of at most 126 characters and never delivers
// a last line without line end: check fails on both, also for a skeleton
// made elsewhere than by encode.
TEST_P(Check, FailsWhereARunWouldLoseText) {
    write("plain", GetParam().plain);
    write("scrambled", test::scramble(GetParam().plain));
    EXPECT_EQ(skel("check scrambled plain"), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(SkelTool, Check,
                         ::testing::Values(CheckCase{"Empty", "", 0},
                                           CheckCase{"LineOf126", std::string(126, 'x') + "\n", 0},
                                           CheckCase{"LineOf127", std::string(127, 'x') + "\n", 1},
                                           CheckCase{"LastLineWithoutEnd", "a\nb", 1},
                                           CheckCase{"NulStartingALine", std::string("a\n\0b\n", 5), 1}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv
