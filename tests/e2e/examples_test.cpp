// The bundled examples, run through examples/run-example.sh as the README
// shows: each prints the token listing kept beside it as NAME.out.
#include <gtest/gtest.h>

#include <string>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

class Example : public ::testing::TestWithParam<const char*> {};

TEST_P(Example, PrintsItsListing) {
    std::string name = GetParam();
    std::string examples = std::string(MORV_SOURCE_DIR) + "/examples";
    GeneratedScanner scanner;
    Outcome r = scanner.shell("'" + examples + "/run-example.sh' " + name + " '" + MORV_BINARY_DIR + "'");
    EXPECT_EQ(r.out, BundledExample(name).listing);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Bundled, Example, ::testing::ValuesIn(kBundledExamples), NamedByText());

}  // namespace
}  // namespace morv::test
