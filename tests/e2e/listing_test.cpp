// Generated scanners compiled and run on small inputs: the token listing,
// the messages on standard error and the exit status, byte for byte, for
// how tokens are matched (longest match, first rule, case, skipped tokens).
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The same words with the identifier rule written first.
const char* const kIdentFirst = R"spec(%%
ident [A-Z][A-Z0-9]*
ws [ \t\n]+
%%
{ident} return "ID";
IF return "IF";
{ws} ;
%%
)spec";

// Case-sensitive: the identifier allows both cases, the keyword only upper.
const char* const kCaseSensitive = R"spec(%%
ident [A-Za-z]+
ws [ \t\n]+
%%
IF return "IF";
{ident} return "ID";
{ws} ;
%%
)spec";

// digits matches the empty string; a token still holds at least one byte.
const char* const kEmptyMatch = R"spec(%%
digits [0-9]*
%%
{digits} return "NUM";
%%
)spec";

// A quoted text runs over line ends; the token after it counts from there.
const char* const kMultiLine = R"spec(%%
str "[A-Z \n]*"
ident [A-Z]+
ws [ \n]+
%%
{str} return "STR";
{ident} return "ID";
{ws}
%%
)spec";

struct ListingCase {
    const char* name;
    const char* spec;
    const char* options;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, MatchesExpectedText) {
    const ListingCase& c = GetParam();
    GeneratedScanner scanner;
    Outcome r = scanner.listing(c.spec, c.input, c.options);
    EXPECT_EQ(r.out, c.out) << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Matching, Listing,
    ::testing::Values(ListingCase{"LongestMatchBeatsShorterKeyword", kWords, "", "IF IFX IFXY\n",
                                  "1:1\tIF\tIF\n1:4\tIFX\tIFX\n1:8\tID\tIFXY\n", "", 0},
                      ListingCase{"FirstRuleWinsTies", kWords, "", "IF I\n", "1:1\tIF\tIF\n1:4\tID\tI\n", "", 0},
                      ListingCase{"FirstRuleWinsTiesReversed", kIdentFirst, "", "IF\n", "1:1\tID\tIF\n", "", 0},
                      ListingCase{"KeywordInAnyCaseByDefault", kWords, "", "if If iF ifx\n",
                                  "1:1\tIF\tif\n1:4\tIF\tIf\n1:7\tIF\tiF\n1:10\tIFX\tifx\n", "", 0},
                      ListingCase{"KeywordOnlyAsWrittenUnderC", kCaseSensitive, "-c", "if IF If\n",
                                  "1:1\tID\tif\n1:4\tIF\tIF\n1:7\tID\tIf\n", "", 0},
                      ListingCase{"SkippedWhitespaceCountsLinesAndColumns", kWords, "", "  IF\n\n\t X\n",
                                  "1:3\tIF\tIF\n3:3\tID\tX\n", "", 0},
                      ListingCase{"UnexpectedByteReportedAndSkipped", kWords, "", "IF @X\n\x01Y\n",
                                  "1:1\tIF\tIF\n1:5\tID\tX\n2:2\tID\tY\n",
                                  "1:4: unexpected character @\n2:1: unexpected character \\x01\n", 0},
                      ListingCase{"FoldedLetterKeepsItsCaseInText", kWords, "", "IF-a", "1:1\tIF\tIF\n1:4\tID\ta\n",
                                  "1:3: unexpected character -\n", 0},
                      ListingCase{"EmptyMatchNeverMakesAToken", kEmptyMatch, "", "12a34",
                                  "1:1\tNUM\t12\n1:4\tNUM\t34\n", "1:3: unexpected character a\n", 0},
                      ListingCase{"TokenOverLineEnds", kMultiLine, "", "\"A\nB C\" X\n",
                                  "1:1\tSTR\t\"A\\nB C\"\n2:6\tID\tX\n", "", 0},
                      ListingCase{"NoFinalNewline", kWords, "", "IF X", "1:1\tIF\tIF\n1:4\tID\tX\n", "", 0},
                      ListingCase{"EmptyInput", kWords, "", "", "", "", 0}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morv::test
