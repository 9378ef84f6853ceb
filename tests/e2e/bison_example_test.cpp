// The bison calculator of examples/bison as a user builds it: MORV
// installed into a fresh prefix, the project configured with
// find_package(MORV) and find_package(BISON), built under -Werror, and the
// calculator run on good input and on input with a lexical and a syntax
// error, which it reports with their places and recovers from.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ExampleProject.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

const std::string kExample = std::string(MORV_SOURCE_DIR) + "/examples/bison";

// A CMake project test (as CI's sanitizer run leaves those out by name).
TEST(CMakeProject, BisonExampleBuildsAndRunsOnGoodAndBadInput) {
    GeneratedScanner scanner;
    if (scanner.shell("command -v bison").status != 0) GTEST_SKIP() << "bison is not installed";
    Outcome built = build_example(scanner, kExample);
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

// The same scanner written for flex and for re2c, which the guide shows
// beside MORV's: each gives the calculator the same output and messages, and
// the guide holds each file (and MORV's) as it stands.
struct Peer {
    const char* file;     // in examples/bison
    const char* tool;     // "" for MORV's own, built by the test above
    const char* command;  // makes lexer.c from the file
};

const Peer kPeers[] = {
    {"calc.l", "", ""},
    {"peers/calc-flex.l", "flex", "flex -o lexer.c"},
    {"peers/calc-re2c.re", "re2c", "re2c -o lexer.c"},
};

std::string indented(const std::string& text) {
    std::string block;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        block += (end == from ? "" : "    ") + text.substr(from, end - from + 1);
    return block;
}

class PeerScanners : public ::testing::TestWithParam<Peer> {};

TEST_P(PeerScanners, GuideShowsThemAndTheyGiveTheSameOutput) {
    const Peer& peer = GetParam();
    const std::string source = kExample + "/" + peer.file;
    std::string guide = read_file(std::string(MORV_SOURCE_DIR) + "/docs/guide.md");
    EXPECT_NE(guide.find(indented(read_file(source))), std::string::npos) << peer.file;
    GeneratedScanner scanner;
    if (std::string(peer.tool).empty()) return;
    if (scanner.shell(std::string("command -v ") + peer.tool + " && command -v bison").status != 0)
        GTEST_SKIP() << peer.tool << " or bison is not installed";
    // calc.y without the two names that only MORV's scanner defines.
    Outcome built = scanner.shell("sed -e '/#include \"lexer.h\"/d' -e 's/ || morv_transit0()->failed//' '" + kExample +
                                  "/calc.y' > calc.y && bison -d calc.y && " + peer.command + " '" + source +
                                  "' && cc -std=c99 -o calc calc.tab.c lexer.c");
    ASSERT_EQ(built.status, 0) << built.err;
    Outcome good = scanner.shell("./calc < '" + kExample + "/good.txt'");
    EXPECT_EQ(good.out, read_file(kExample + "/good.out"));
    Outcome bad = scanner.shell("./calc < '" + kExample + "/bad.txt'");
    EXPECT_EQ(bad.out, read_file(kExample + "/bad.out"));
    EXPECT_EQ(bad.err, read_file(kExample + "/bad.err"));
}

INSTANTIATE_TEST_SUITE_P(Bison, PeerScanners, ::testing::ValuesIn(kPeers), named_by(&Peer::file));

}  // namespace
}  // namespace morv::test
