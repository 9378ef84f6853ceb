// morv_target passes --gnu-messages, so that a broken specification shows in
// the build log as FILE:LINE:COLUMN: error: TEXT; NO_GNU_MESSAGES leaves it
// out.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

struct TargetCase {
    const char* arguments;  // between OUTPUT and OPTIONS
    bool editor_form;
};

const TargetCase kTargetCases[] = {{"", true}, {"NO_GNU_MESSAGES", false}};

// A CMake project test (as CI's sanitizer run leaves those out by name).
TEST(CMakeProject, BrokenSpecificationInTheBuildLog) {
    for (const TargetCase& target : kTargetCases) {
        SCOPED_TRACE(target.arguments);
        GeneratedScanner scanner;
        ASSERT_EQ(
            scanner.shell("cmake --install '" + std::string(MORV_BINARY_DIR) + "' --prefix prefix >/dev/null").status,
            0);
        ASSERT_EQ(scanner.shell("mkdir project").status, 0);
        scanner.dir().write("project/bad.l", "%%\ndigit [0-9\n%%\n{digit} return \"D\";\n%%\n");
        scanner.dir().write("project/CMakeLists.txt",
                            std::string("cmake_minimum_required(VERSION 3.16)\nproject(bad C)\nfind_package(MORV 1.0 "
                                        "REQUIRED)\nmorv_target(bad bad.l bad.c ") +
                                target.arguments + " OPTIONS -n)\nadd_library(bad ${MORV_bad_OUTPUTS})\n");
        Outcome configured = scanner.shell(
            "cmake -S project -B build -DCMAKE_PREFIX_PATH=$PWD/prefix >configure.log 2>&1 || { cat configure.log; "
            "exit 1; }");
        ASSERT_EQ(configured.status, 0) << configured.out;
        Outcome built = scanner.shell("cmake --build build 2>&1");
        EXPECT_NE(built.status, 0);
        bool editor_form =
            built.out.find("bad.l:2:") != std::string::npos && built.out.find(": error: ") != std::string::npos;
        EXPECT_EQ(editor_form, target.editor_form) << built.out;
        EXPECT_NE(built.out.find("[MORV] Error"), std::string::npos) << built.out;
    }
}

}  // namespace
}  // namespace morv::test
