// Whole generated files compared byte for byte. Each case is a directory
// under golden/: spec.l, args (the command line after the specification
// file) and expect/, which holds stdout, status and every file the run must
// leave: any other file left beside the inputs fails the case. Small skeleton
// files of the test's own are written into the run's directory, so the real
// skeleton texts change no expected file.
//
// MORV_REWRITE_GOLDEN=1 ctest --test-dir build -R Golden rewrites every file
// of expect/ from what the run gives now (no file is added or dropped). It is
// for a change of output made on purpose, committed on its own with the
// reason; under CI the switch makes every case fail instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunDir.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(MORV_SOURCE_DIR) / "tests" / "driver" / "golden";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool switched_on(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value && std::string(value) != "0" && std::string(value) != "false";
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every expected file from the run's output, status and files.
void rewrite(const fs::path& expect, const RunDir& dir, const RunResult& result) {
    write_file(expect / "stdout", result.out);
    write_file(expect / "status", std::to_string(result.status) + "\n");
    for (const fs::directory_entry& entry : fs::directory_iterator(expect)) {
        const std::string name = entry.path().filename().string();
        if (name == "stdout" || name == "status") continue;
        ASSERT_TRUE(dir.exists(name)) << name << " was not written, so it cannot be rewritten";
        write_file(entry.path(), dir.read(name));
    }
    std::printf("rewrote %s\n", expect.string().c_str());
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, RunGivesTheExpectedFiles) {
    const fs::path source = kCases / GetParam();
    RunDir dir;
    dir.write_skeletons("/* scanner body */\n", "/* main */\n");
    dir.write("spec.l", read_file(source / "spec.l"));
    std::vector<std::string> args = words(read_file(source / "args"));
    args.insert(args.begin(), "spec.l");

    RunResult result = dir.morv(args);

    const fs::path expect = source / "expect";
    if (switched_on("MORV_REWRITE_GOLDEN")) {
        ASSERT_FALSE(switched_on("CI"))
            << "MORV_REWRITE_GOLDEN is set under CI: expectations are rewritten only by hand";
        rewrite(expect, dir, result);
    }
    EXPECT_EQ(result.out, read_file(expect / "stdout"));
    EXPECT_EQ(std::to_string(result.status) + "\n", read_file(expect / "status"));
    for (const fs::directory_entry& entry : fs::directory_iterator(expect)) {
        const std::string name = entry.path().filename().string();
        if (name == "stdout" || name == "status") continue;
        ASSERT_TRUE(dir.exists(name)) << name << " was not written";
        EXPECT_EQ(dir.read(name), read_file(entry.path())) << "in " << name;
    }
    const std::vector<std::string> inputs{"spec.l", "transit.gen", "main.gen"};
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        bool expected = std::find(inputs.begin(), inputs.end(), name) != inputs.end() || fs::exists(expect / name);
        EXPECT_TRUE(expected) << name << " was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(case_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace morv::test
