// morv_target with FLEX_SYNTAX, as a project that moves from FLEX_TARGET
// meets it: MORV installed into a fresh prefix, a flex file built into a
// program, and the build brought up to date again after the flex file
// changed.
#include <gtest/gtest.h>

#include "support/RunDir.h"

namespace morv::test {
namespace {

const char kProject[] =
    "cmake_minimum_required(VERSION 3.16)\n"
    "project(words C)\n"
    "find_package(MORV 1.0 REQUIRED)\n"
    "morv_target(words words.l words.c FLEX_SYNTAX)\n"
    "add_executable(words ${MORV_words_OUTPUTS})\n";

std::string words_l(const std::string& extra_rule) {
    return "%option noyywrap\n"
           "%{\n#include <stdio.h>\n%}\n"
           "letter [a-z]\n"
           "%%\n" +
           extra_rule +
           "{letter}+ { printf(\"word %s\\n\", yytext); }\n"
           "[ \\n] ;\n"
           "%%\n"
           "int main(void) { while (yylex()) {} return 0; }\n";
}

TEST(FlexTarget, BuildsAFlexFileAndRebuildsWhenItChanges) {
    RunDir dir;
    auto shell = [&](const std::string& command) { return dir.run("sh", {"-c", command + " 2>&1"}); };
    ASSERT_EQ(shell("cmake --install '" MORV_BINARY_DIR "' --prefix prefix >/dev/null").status, 0);
    ASSERT_EQ(shell("mkdir project").status, 0);
    dir.write("project/CMakeLists.txt", kProject);
    dir.write("project/words.l", words_l(""));
    std::string generator = shell("command -v ninja").status == 0 ? " -G Ninja" : "";
    RunResult configured = shell("cmake -S project -B build" + generator + " -DCMAKE_PREFIX_PATH=$PWD/prefix");
    ASSERT_EQ(configured.status, 0) << configured.out;
    RunResult built = shell("cmake --build build");
    ASSERT_EQ(built.status, 0) << built.out;
    EXPECT_EQ(shell("printf 'ab cd\\n' | build/words").out, "word ab\nword cd\n");

    // The changed flex file is converted and generated again.
    shell("sleep 1");
    dir.write("project/words.l", words_l("\"cd\" { printf(\"keyword\\n\"); }\n"));
    RunResult again = shell("cmake --build build");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("Generating scanner words"), std::string::npos) << again.out;
    EXPECT_EQ(shell("printf 'ab cd\\n' | build/words").out, "word ab\nkeyword\n");

    // A refused flex file fails the build with its place.
    dir.write("project/words.l", words_l("^x ;\n"));
    RunResult refused = shell("cmake --build build");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.out.find("words.l:7:1: error: ^ (beginning of line) is not supported"), std::string::npos)
        << refused.out;
}

}  // namespace
}  // namespace morv::test
