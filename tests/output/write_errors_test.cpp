// Writes that fail end the run with a message and status 2 instead of
// leaving a cut file behind: a limit on the file size that each file of the
// run in turn is the first to pass, and standard output past the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunDir.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

// One class of 62 members behind a short expression: the tables are large,
// the working sequence is not.
const char* const kWideClass = "%%\nc [A-Za-z0-9]\nw {c}{c}*\n%%\n{w} return \"W\";\n%%\n";

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

struct LimitCase {
    const char* file;  // the file that passes the limit first
    std::string spec;
    std::vector<std::string> args;
    long limit;
    std::vector<std::string> left;  // besides the inputs
};

class FileSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, FirstFileOverTheLimitEndsTheRun) {
    RunDir dir;
    // A large scanner body makes the generated file the largest of all.
    dir.write_skeletons(repeated("/* " + std::string(70, 's') + " */\n", 200));
    dir.write("spec.l", GetParam().spec);
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "spec.l");

    RunResult r = Child(dir, args, GetParam().limit).wait();
    EXPECT_EQ(r.out, std::string("[MORV] Error: cannot write ") + GetParam().file + ": File too large\n");
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name != "spec.l" && name != "transit.gen" && name != "main.gen") left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, GetParam().left);
}

// Each line of a user-code section, an action or a definition chain is
// written before the tables and the generated file's body. The table file is
// written only where something else reads it (--stats measures it); other
// runs write the tables straight into the generated file.
INSTANTIATE_TEST_SUITE_P(
    Files, FileSizeLimit,
    ::testing::Values(
        LimitCase{"lexer.c", "head\n%%\n%%\nA return \"A\";\n%%\n", {}, 8192, {}},
        LimitCase{"out.c", "head\n%%\n%%\nA return \"A\";\n%%\n", {"out.c"}, 8192, {}},
        LimitCase{"dfa0.tbl", kWideClass, {"-h"}, 400, {}}, LimitCase{"transit.tab", kWideClass, {"--stats"}, 600, {}},
        LimitCase{"morv.tmp", "%%\n%%\n%%\n" + repeated(std::string(99, 'u') + "\n", 100), {}, 2000, {}},
        LimitCase{
            "transit.act", "%%\n%%\n" + repeated("A return \"" + std::string(190, 'a') + "\";\n", 30), {}, 2000, {}},
        LimitCase{"regular.tmp",
                  "%%\nd1 ABCDEFGHIJ\nd2 {d1}{d1}{d1}{d1}{d1}\nd3 {d2}{d2}{d2}{d2}\nd4 {d3}{d3}{d3}\n%%\n"
                  "{d4} return \"L\";\n%%\n",
                  {"-k"},
                  2000,
                  {"morv.tmp", "regular.tmp", "transit.act"}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) {
        std::string title = std::string(info.param.file) + "_" + std::to_string(info.index);
        for (char& c : title)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return title;
    });

// Standard output (--output -) past the limit: the text is kept aside until
// the run ends, and that copy passes the limit first; the message names
// standard output, which receives nothing.
TEST(StandardOutputLimit, WriteErrorOnStandardOutputFails) {
    RunDir dir;
    dir.write_skeletons(repeated("/* " + std::string(70, 's') + " */\n", 200));
    dir.write("spec.l", "%%\n%%\nA return \"A\";\n%%\n");
    RunResult r = dir.run("/bin/sh", {"-c", "ulimit -f 8; exec '" + std::string(MORV_EXE) +
                                                "' spec.l --output - 2>&1 >out.c"});
    EXPECT_EQ(r.out, "[MORV] Error: cannot write standard output: File too large\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dir.read("out.c"), "");
}

}  // namespace
}  // namespace morv::test
