// The trace file "regular.tmp" of the rule step: its exact text under -k,
// none without, and a build that goes on when the file cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compile/RuleTree.h"
#include "retree/TreeFixture.h"
#include "support/CaseNames.h"

namespace morv {
namespace {

// Trees built as the run's rule step builds them.
struct TraceFixture : test::TreeFixture {
    std::unique_ptr<ReTree> build(const std::string& tokens) { return build_rule_tree(run, *test::tokens_of(tokens)); }
};

std::string read_trace() {
    std::ifstream in("regular.tmp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TraceCase {
    const char* tokens;
    const char* trace;
};

const TraceCase kTraceCases[] = {
    {"LeftP a OrP b StarP RightP", "LeftP LeftP a OrP b StarP RightP RightP ConP R_REM I_REM"},
    {"LeftP a StarP b RightP", "LeftP LeftP a StarP ConP b RightP RightP ConP R_REM I_REM"},
    {"LeftP a ConP b RightP", "LeftP LeftP a ConP b RightP RightP ConP R_REM I_REM"},
    {"LeftP LeftP a RightP StarP LeftP b RightP RightP",
     "LeftP LeftP LeftP a RightP StarP ConP LeftP b RightP RightP RightP ConP R_REM I_REM"},
    {"LeftP a OrP StarP b RightP", "LeftP LeftP a OrP StarP b RightP RightP ConP R_REM I_REM"},
    {"LeftP RightP", "LeftP LeftP RightP RightP ConP R_REM I_REM"},
    {"", "LeftP RightP ConP R_REM I_REM"},
};

class TraceText : public TraceFixture, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(TraceText, KeptFileHoldsTheWorkingSequence) {
    run.options.keep_tmp = true;
    build(GetParam().tokens);
    EXPECT_EQ(read_trace(), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(Tokens, TraceText, ::testing::ValuesIn(kTraceCases),
                         test::named_by_pattern(&TraceCase::tokens));

TEST_F(TraceFixture, KeptFileHoldsTheLastBuildOnly) {
    run.options.keep_tmp = true;
    std::ofstream("regular.tmp") << std::string(500, 'x');
    build("LeftP a b c d e f g RightP");
    build("LeftP a RightP");
    EXPECT_EQ(read_trace(), "LeftP LeftP a RightP RightP ConP R_REM I_REM");
    EXPECT_EQ(messages.text(), "");
}

TEST_F(TraceFixture, NoFileIsWrittenWithoutKeep) {
    auto tree = build("LeftP a OrP b StarP RightP");
    EXPECT_FALSE(std::filesystem::exists("regular.tmp"));
    EXPECT_EQ(tree->shape(), "ConP(OrP(a,StarP(b)),R_REM)");
    EXPECT_EQ(messages.text(), "");
}

// Without -k a file of that name is none of the run's: it stays as it was.
TEST_F(TraceFixture, FileOfThatNameStaysWithoutKeep) {
    std::ofstream("regular.tmp") << "someone's";
    build("LeftP a RightP");
    EXPECT_EQ(read_trace(), "someone's");
}

// A non-empty directory of that name cannot be created.
TEST_F(TraceFixture, UncreatableFileDoesNotStopTheBuild) {
    std::filesystem::create_directories("regular.tmp/inside");
    for (bool keep : {false, true}) {
        run.options.keep_tmp = keep;
        auto tree = build("LeftP a OrP b StarP RightP");
        EXPECT_EQ(tree->shape(), "ConP(OrP(a,StarP(b)),R_REM)");
        EXPECT_EQ(messages.text(), "");
    }
}

}  // namespace
}  // namespace morv
