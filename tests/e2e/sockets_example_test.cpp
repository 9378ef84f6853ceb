// The example of examples/sockets as a user builds it (MORV installed into a
// fresh prefix, the project configured with find_package(MORV), built under
// -Werror), with the table scanner and with direct code: two streams written
// in small pieces at random moments and read in one poll loop list, each
// for itself, the tokens of the whole file, however the pieces interleave.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/ExampleProject.h"
#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const std::string kExample = std::string(MORV_SOURCE_DIR) + "/examples/sockets";

// The lines of a listing that name the stream.
std::string stream_lines(const std::string& listing, const std::string& stream) {
    std::istringstream lines(listing);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(stream + " ", 0) == 0) kept += line + "\n";
    return kept;
}

// A CMake project test (as CI's sanitizer run leaves those out by name).
TEST(CMakeProject, SocketsExampleScansTwoStreamsInPieces) {
    GeneratedScanner scanner;
    for (const char* options : {"", "--direct"}) {
        SCOPED_TRACE(options);
        Outcome built = build_example(scanner, kExample, std::string("'-DSOCKETS_MORV_OPTIONS=") + options + "'");
        ASSERT_EQ(built.status, 0) << built.out << built.err;
        for (int run = 0; run < 3; run++) {
            Outcome r = scanner.shell("build/sockets '" + kExample + "/a.txt' '" + kExample + "/b.txt'");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(stream_lines(r.out, "a"), read_file(kExample + "/a.out"));
            EXPECT_EQ(stream_lines(r.out, "b"), read_file(kExample + "/b.out"));
        }
    }
}

}  // namespace
}  // namespace morv::test
