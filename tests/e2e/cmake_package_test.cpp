// The CMake package as a user's project meets it: MORV installed into a
// fresh prefix (or built in the same tree), the example of examples/cmake
// configured and built with morv_target, and the build brought up to date
// again after a specification or a skeleton file changed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const std::string kExample = std::string(MORV_SOURCE_DIR) + "/examples/cmake";

class CMakeProject : public ::testing::Test {
protected:
    // Ninja when it is there (as in CI), else CMake's default generator.
    std::string generator() const { return scanner.shell("command -v ninja").status == 0 ? "-G Ninja" : ""; }

    void install() const {
        Outcome installed =
            scanner.shell("cmake --install '" + std::string(MORV_BINARY_DIR) + "' --prefix prefix >/dev/null");
        ASSERT_EQ(installed.status, 0) << installed.err;
    }

    // A copy of the example, so that touching its files leaves the sources be.
    void copy_example() const { ASSERT_EQ(scanner.shell("cp -R '" + kExample + "' example").status, 0); }

    Outcome configure(const std::string& project, const std::string& definitions) const {
        return scanner.shell("cmake -S " + project + " -B " + project + "/build " + generator() + " " + definitions +
                             " >" + project + "/configure.log 2>&1 || { cat " + project + "/configure.log; exit 1; }");
    }

    Outcome build(const std::string& project) const { return scanner.shell("cmake --build " + project + "/build -j4"); }

    // Gives the file a time after the build's outputs, whatever the file
    // system's clock resolution.
    void touch_after_build(const std::string& file, const std::string& output) const {
        ASSERT_EQ(scanner
                      .shell("touch " + file + "; while [ ! " + file + " -nt " + output + " ]; do sleep 0.1; touch " +
                             file + "; done")
                      .status,
                  0);
    }

    Outcome run_example(const std::string& build_dir) const {
        return scanner.shell(build_dir + "/two_scanners example/numbers.txt example/words.txt");
    }

    GeneratedScanner scanner;
};

TEST_F(CMakeProject, InstalledPackageBuildsTheExampleAndRebuildsWhatChanged) {
    install();
    copy_example();
    ASSERT_EQ(configure("example", "-DCMAKE_PREFIX_PATH=$PWD/prefix").status, 0);
    Outcome first = build("example");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    Outcome listing = run_example("example/build");
    EXPECT_EQ(listing.out, read_file(kExample + "/expected.out"));
    EXPECT_EQ(listing.status, 0);
    EXPECT_TRUE(scanner.dir().exists("example/build/numbers.h"));
    EXPECT_TRUE(scanner.dir().exists("example/build/words.h"));

    if (!generator().empty()) {
        EXPECT_NE(build("example").out.find("no work to do"), std::string::npos);
    }

    // A changed specification: that scanner is generated and compiled again, the other is not.
    touch_after_build("example/numbers.l", "example/build/numbers.c");
    Outcome again = build("example");
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("Generating scanner numbers"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("numbers.c.o"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("Generating scanner words"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("words.c.o"), std::string::npos) << again.out;

    // A changed skeleton file of the installation: both scanners again.
    touch_after_build("prefix/share/morv/transit.gen", "example/build/words.c");
    Outcome skeleton = build("example");
    EXPECT_NE(skeleton.out.find("Generating scanner numbers"), std::string::npos) << skeleton.out;
    EXPECT_NE(skeleton.out.find("Generating scanner words"), std::string::npos) << skeleton.out;
    EXPECT_EQ(run_example("example/build").out, read_file(kExample + "/expected.out"));

    // Both scanners are made with -n, which reads no main function.
    touch_after_build("prefix/share/morv/main.gen", "example/build/words.c");
    Outcome main_skeleton = build("example");
    EXPECT_EQ(main_skeleton.out.find("Generating scanner"), std::string::npos) << main_skeleton.out;
}

TEST_F(CMakeProject, VersionFileAcceptsOneAndRefusesTwo) {
    install();
    for (const char* version : {"1.0", "2.0"}) {
        std::string project = std::string("v") + version;
        scanner.shell("mkdir " + project);
        scanner.dir().write(project + "/CMakeLists.txt",
                            "cmake_minimum_required(VERSION 3.16)\nproject(v NONE)\n"
                            "find_package(MORV " +
                                std::string(version) + " REQUIRED)\nmessage(STATUS \"found ${MORV_VERSION}\")\n");
        Outcome configured = configure(project, "-DCMAKE_PREFIX_PATH=$PWD/prefix");
        bool accepted = std::string(version) == "1.0";
        EXPECT_EQ(configured.status == 0, accepted) << configured.out;
        EXPECT_EQ(scanner.dir().read(project + "/configure.log").find("found 1.0.0") != std::string::npos, accepted);
    }
}

// Under -h the data file is an output of the command: a build that lost it
// makes it again. The generated file compiles with the huge= that the
// table's declaration needs.
TEST_F(CMakeProject, DataFileOfMinusHIsAnOutput) {
    install();
    scanner.shell("mkdir data");
    scanner.dir().write("data/s.l", kWords);
    scanner.dir().write("data/CMakeLists.txt",
                        "cmake_minimum_required(VERSION 3.16)\nproject(data C)\nfind_package(MORV 1.0 REQUIRED)\n"
                        "morv_target(words s.l lexer.c OPTIONS -h -s5)\n"
                        "add_executable(words ${MORV_words_OUTPUTS})\n"
                        "file(WRITE ${CMAKE_BINARY_DIR}/data_file.txt \"${MORV_words_DATA_FILE}\")\n");
    ASSERT_EQ(configure("data", "-DCMAKE_PREFIX_PATH=$PWD/prefix").status, 0);
    EXPECT_EQ(scanner.dir().read("data/build/data_file.txt"), scanner.dir().path() + "/data/build/morv_words/dfa5.tbl");
    ASSERT_EQ(build("data").status, 0);
    ASSERT_TRUE(scanner.dir().exists("data/build/morv_words/dfa5.tbl"));
    scanner.shell("rm data/build/morv_words/dfa5.tbl");
    Outcome rebuilt = build("data");
    EXPECT_NE(rebuilt.out.find("Generating scanner words"), std::string::npos) << rebuilt.out;
    EXPECT_TRUE(scanner.dir().exists("data/build/morv_words/dfa5.tbl"));
    scanner.dir().write("data/build/morv_words/input.txt", "IF ifx\n");
    EXPECT_EQ(scanner.shell("cd data/build/morv_words && ../words input.txt").out, "1:1\tIF\tIF\n1:4\tIFX\tifx\n");
}

// The installed morv reads its own skeleton files, never those of the build
// tree it was made in (which may hold another version by now); the build
// tree's morv reads the build tree's.
TEST_F(CMakeProject, InstalledMorvReadsItsOwnSkeletons) {
    install();
    scanner.dir().write("spec.l", kWords);
    Outcome installed = scanner.shell("env -u MORV_SKELETON_DIR prefix/bin/morv spec.l --depfile d");
    ASSERT_EQ(installed.status, 0) << installed.out;
    const std::string share = scanner.dir().path() + "/prefix/share/morv/";
    EXPECT_EQ(scanner.dir().read("d"), "lexer.c: spec.l " + share + "transit.gen " + share + "main.gen\n");
    Outcome built = scanner.shell("env -u MORV_SKELETON_DIR '" + std::string(MORV_EXE) + "' spec.l --depfile d");
    ASSERT_EQ(built.status, 0) << built.out;
    const std::string tree = std::string(MORV_BINARY_DIR) + "/";
    EXPECT_EQ(scanner.dir().read("d"), "lexer.c: spec.l " + tree + "transit.gen " + tree + "main.gen\n");
}

// morv_target walks OPTIONS as morv reads them: --name=VALUE (a header so
// named is an output), -h and -s after it; --output is refused, since
// OUTPUT is the third argument.
TEST_F(CMakeProject, OptionsAreReadAsMorvReadsThem) {
    install();
    scanner.shell("mkdir walk refused");
    scanner.dir().write("walk/s.l", kWords);
    scanner.dir().write("walk/CMakeLists.txt",
                        "cmake_minimum_required(VERSION 3.16)\nproject(walk C)\nfind_package(MORV 1.0 REQUIRED)\n"
                        "morv_target(words s.l lexer.c OPTIONS --header-file=w.h -s5 -h)\n"
                        "add_executable(words ${MORV_words_OUTPUTS})\n"
                        "file(WRITE ${CMAKE_BINARY_DIR}/outputs.txt \"${MORV_words_OUTPUTS}\")\n");
    ASSERT_EQ(configure("walk", "-DCMAKE_PREFIX_PATH=$PWD/prefix").status, 0);
    const std::string build = scanner.dir().path() + "/walk/build/";
    EXPECT_EQ(scanner.dir().read("walk/build/outputs.txt"),
              build + "lexer.c;" + build + "w.h;" + build + "morv_words/dfa5.tbl");
    Outcome built = this->build("walk");
    EXPECT_EQ(built.status, 0) << built.out;
    EXPECT_TRUE(scanner.dir().exists("walk/build/w.h"));

    scanner.dir().write("refused/s.l", kWords);
    scanner.dir().write("refused/CMakeLists.txt",
                        "cmake_minimum_required(VERSION 3.16)\nproject(refused C)\nfind_package(MORV 1.0 REQUIRED)\n"
                        "morv_target(words s.l lexer.c OPTIONS --output other.c)\n");
    EXPECT_NE(configure("refused", "-DCMAKE_PREFIX_PATH=$PWD/prefix").status, 0);
    EXPECT_NE(scanner.dir().read("refused/configure.log").find("OUTPUT is the third argument"), std::string::npos);
}

TEST_F(CMakeProject, AddSubdirectoryBuildsMorvAndTheExample) {
    copy_example();
    ASSERT_EQ(configure("example", std::string("-DMORV_SOURCE_DIR='") + MORV_SOURCE_DIR + "'").status, 0);
    Outcome built = build("example");
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    EXPECT_EQ(run_example("example/build").out, read_file(kExample + "/expected.out"));
    EXPECT_NE(scanner.dir().read("example/configure.log").find("MORV 1.0.0: $<TARGET_FILE:morv>"), std::string::npos);
}

}  // namespace
}  // namespace morv::test
