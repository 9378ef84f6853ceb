// The scanner's table walk against the plain one it replaced, and its cost.
// Random specifications are generated and each scanner is built twice: once
// with the plain walk over the direct table (MORV_TEST_PLAIN_WALK) and once
// as shipped, with small read blocks, counters started near their limit and
// input from a memory stream; every listing and message must agree. The
// step counter (MORV_TEST_STEPS) shows that inputs on which every failed
// long match used to be rescanned now cost time linear in their length.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"
#include "e2e/WalkCases.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// ---- cost: table steps at one and at twice the input length

class WalkCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(WalkCost, GrowsLinearlyWithTheInput) { expect_linear_cost(GetParam(), ""); }

INSTANTIATE_TEST_SUITE_P(Inputs, WalkCost, ::testing::ValuesIn(cost_cases()), cost_case_name);

// Walks from X, Y and Z each run to the E and fail, leaving three failed
// states at every position on the way; the walk from the a passes the
// same positions in a fourth state and must still reach its E.
const char* const kFailedThrice = R"spec(%%
pone X[YZab]*1
ptwo Y[Zab]*2
pthree Z[ab]*3
pfour a[ab]*E
%%
X return "X";
Y return "Y";
Z return "Z";
{pone} return "P1";
{ptwo} return "P2";
{pthree} return "P3";
{pfour} return "P4";
%%
)spec";

TEST(WalkMemo, StatesFailedAtAPositionStopOnlyThemselves) {
    GeneratedScanner scanner;
    std::string body = "a" + repeated("ab", 50) + "E";
    Outcome r = scanner.listing(kFailedThrice, "XYZ" + body + "\nXYZ" + body, "-c");
    EXPECT_EQ(r.out, "1:1\tX\tX\n1:2\tY\tY\n1:3\tZ\tZ\n1:4\tP4\t" + body +
                         "\n2:1\tX\tX\n2:2\tY\tY\n2:3\tZ\tZ\n2:4\tP4\t" + body + "\n");
    EXPECT_EQ(r.err, "1:106: unexpected character \\n\n");
}

// ---- the walk against the plain one over random specifications

// Each case builds its specifications from one seed; the builds vary the
// read block and whether the counters start near the largest int.
class WalkAgainstPlain : public ::testing::TestWithParam<unsigned> {};

TEST_P(WalkAgainstPlain, SameListingsAndMessages) {
    static const char* const blocks[] = {"1", "2", "3", "7", "65536"};
    const char* hooks = "-DMORV_TEST_LINE_START=2147483640 -DMORV_TEST_COLUMN_START=2147483600";
    SpecMaker maker(GetParam());
    int compared = 0;
    for (int round = 0; round < 8; round++) {
        GeneratedScanner scanner;
        std::string spec = maker.spec(), options = maker.pick(2) == 0 ? "-n -c" : "-n";
        if (scanner.generate(spec, options).status != 0) continue;
        std::string flags = std::string("-O1 -w ") + (round % 3 == 0 ? hooks : "");
        std::string block = blocks[(GetParam() + round) % 5];
        Outcome built =
            scanner.shell("cc -std=c99 " + flags + " -DMORV_TEST_PLAIN_WALK -o plain lexer.c && cc -std=c99 " + flags +
                          " -DMORV_BLOCK=" + block + " -o walk lexer.c");
        ASSERT_EQ(built.status, 0) << spec << built.err;
        for (std::size_t length : {0, 1, 5, 40, 200, 3000}) {
            std::string input = maker.input(length);
            Outcome plain = scanner.scan(input, "./plain"), walk = scanner.scan(input, "./walk");
            Outcome memory = scanner.shell("./walk input.txt memory");
            for (const Outcome* got : {&walk, &memory}) {
                EXPECT_EQ(got->out, plain.out) << spec << "block " << block << ", input of " << length;
                EXPECT_EQ(got->err, plain.err) << spec << "block " << block << ", input of " << length;
                EXPECT_EQ(got->status, plain.status);
            }
            if (::testing::Test::HasFailure()) return;
        }
        compared++;
    }
    EXPECT_GE(compared, 4) << "too few random specifications were accepted";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WalkAgainstPlain, ::testing::Range(1u, 9u), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace morv::test
