// Which action texts are quiet: only those that surely return nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "base/QuietAction.h"

namespace morv {
namespace {

struct QuietCase {
    const char* action;
    QuietAction kind;
};

const QuietCase kQuietCases[] = {
    {"", QuietAction::kEmpty},
    {" \t ", QuietAction::kEmpty},
    {";", QuietAction::kEmpty},
    {" ; ;", QuietAction::kEmpty},
    {"return 0;", QuietAction::kReturnsZero},
    {"\treturn\tNULL ; ", QuietAction::kReturnsZero},
    {"{ n++; }", QuietAction::kNoReturn},
    {"lines += 1;", QuietAction::kNoReturn},
    {"if (n > 0) n--;", QuietAction::kNoReturn},  // a keyword before "(" calls nothing
    {"x = sizeof (int);", QuietAction::kNoReturn},
    {"SKIP;", QuietAction::kNoReturn},  // a name without "(" is no call
    {"n = (int)m;", QuietAction::kNoReturn},
    {"returned = 1;", QuietAction::kNoReturn},  // return only as a whole word
    {"return0;", QuietAction::kNoReturn},
    {"return \"WORD\";", QuietAction::kNotQuiet},
    {"return 1;", QuietAction::kNotQuiet},
    {"return(0);", QuietAction::kNotQuiet},
    {"return 0; /* skip */", QuietAction::kNotQuiet},
    {"{ if (n) return \"A\"; }", QuietAction::kNotQuiet},
    {"TOKEN(1, \"WORD\");", QuietAction::kNotQuiet},  // a macro may expand to a return
    {"count ();", QuietAction::kNotQuiet},
    {"printf(\"x\");", QuietAction::kNotQuiet},
    {"(*handler)(1);", QuietAction::kNotQuiet},
    {"table[k](1);", QuietAction::kNotQuiet},
};

class QuietActions : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietActions, AreThoseThatSurelyReturnNothing) {
    const QuietCase& c = GetParam();
    EXPECT_EQ(quiet_action(c.action), c.kind) << c.action;
}

// The case's number and its action's letters and digits.
std::string case_name(const ::testing::TestParamInfo<QuietCase>& info) {
    std::string name = "Case" + std::to_string(info.index) + "_";
    for (const char* p = info.param.action; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, QuietActions, ::testing::ValuesIn(kQuietCases), case_name);

}  // namespace
}  // namespace morv
