// The bison calculator of examples/bison as a user builds it: MORV
// installed into a fresh prefix, the project configured with
// find_package(MORV) and find_package(BISON), built under -Werror, and the
// calculator run on good input and on input with a lexical and a syntax
// error, which it reports with their places and recovers from.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const std::string kExample = std::string(MORV_SOURCE_DIR) + "/examples/bison";

TEST(BisonExample, BuildsAndRunsOnGoodAndBadInput) {
    GeneratedScanner scanner;
    if (scanner.shell("command -v bison").status != 0) GTEST_SKIP() << "bison is not installed";
    Outcome installed =
        scanner.shell("cmake --install '" + std::string(MORV_BINARY_DIR) + "' --prefix prefix >/dev/null");
    ASSERT_EQ(installed.status, 0) << installed.err;
    std::string generator = scanner.shell("command -v ninja").status == 0 ? "-G Ninja" : "";
    Outcome configured = scanner.shell("cmake -S '" + kExample + "' -B build " + generator +
                                       " -DCMAKE_PREFIX_PATH=$PWD/prefix >configure.log 2>&1 || cat configure.log");
    ASSERT_EQ(configured.status, 0) << configured.out;
    Outcome built = scanner.shell("cmake --build build -j4");
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    Outcome good = scanner.shell("build/calc < '" + kExample + "/good.txt'");
    EXPECT_EQ(good.out, read_file(kExample + "/good.out"));
    EXPECT_EQ(good.err, "");
    EXPECT_EQ(good.status, 0);

    Outcome bad = scanner.shell("build/calc < '" + kExample + "/bad.txt'");
    EXPECT_EQ(bad.out, read_file(kExample + "/bad.out"));
    EXPECT_EQ(bad.err, read_file(kExample + "/bad.err"));
    EXPECT_EQ(bad.status, 1);
}

}  // namespace
}  // namespace morv::test
