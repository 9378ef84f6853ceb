// Line and column counters of a generated scanner started near the largest
// int through the skeleton's test hooks, built under UBSan: LINE and COLUMN
// stop at the largest int, in the listing and in messages, and nothing
// overflows on the way.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// A quoted text may run over line ends: a token that holds line feeds.
const char* const kCounted = R"spec(%%
ident [A-Z][A-Z0-9]*
str "[A-Z \n]*"
ws [ \t\n]+
%%
IF return "IF";
{ident} return "ID";
{str} return "STR";
{ws} ;
%%
)spec";

struct CounterCase {
    const char* name;
    const char* hooks;  // compiler definitions that start the counters
    std::string input;
    std::string out;
    const char* err;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class Counters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counters, SaturateAtLargestInt) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kCounted).status, 0);
    Outcome compiled =
        scanner.compile("lexer.c", std::string("-fsanitize=undefined -fno-sanitize-recover ") + GetParam().hooks);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome r = scanner.scan(GetParam().input);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, Counters,
    ::testing::Values(
        CounterCase{"LinesPassTheLimit", "-DMORV_TEST_LINE_START=2147483646", "A\nB\nC\n\nD ?",
                    "2147483646:1\tID\tA\n2147483647:1\tID\tB\n2147483647:1\tID\tC\n2147483647:1\tID\tD\n",
                    "2147483647:3: unexpected character ?\n"},
        CounterCase{"LineFeedsInsideToken", "-DMORV_TEST_LINE_START=2147483645", "\"A\n\n\nB\" IF",
                    "2147483645:1\tSTR\t\"A\\n\\n\\nB\"\n2147483647:4\tIF\tIF\n", ""},
        CounterCase{"LineStartBeyondInt", "-DMORV_TEST_LINE_START=4294967297", "A\nB",
                    "2147483647:1\tID\tA\n2147483647:1\tID\tB\n", ""},
        CounterCase{"ColumnsPassTheLimit", "-DMORV_TEST_COLUMN_START=2147483645", "A B C ?\nD",
                    "1:2147483645\tID\tA\n1:2147483647\tID\tB\n1:2147483647\tID\tC\n2:1\tID\tD\n",
                    "1:2147483647: unexpected character ?\n"},
        CounterCase{"TokenLongerThanColumnsLeft", "-DMORV_TEST_COLUMN_START=2147483600", std::string(100, 'X') + " IF",
                    "1:2147483600\tID\t" + std::string(100, 'X') + "\n1:2147483647\tIF\tIF\n", ""},
        CounterCase{"ColumnStartBeyondInt", "-DMORV_TEST_COLUMN_START=4294967297", "IF A\nB",
                    "1:2147483647\tIF\tIF\n1:2147483647\tID\tA\n2:1\tID\tB\n", ""}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv::test
