#include <gtest/gtest.h>

#include <vector>

#include "dfa/DfaText.h"
#include "direct/ByteAutomaton.h"
#include "direct/StateCode.h"

namespace morv::test {
namespace {

// A byte automaton state as one line: "rule R" (or "-"), "lf" when a path
// to it crosses a line feed, "exits" when it has a transition, then each
// byte with a target as "byte>code".
std::string shape(const ByteState& state) {
    std::string text = state.rule > 0 ? "rule " + std::to_string(state.rule) : "-";
    if (state.line_feeds) text += " lf";
    if (state.exits) text += " exits";
    for (int c = 0; c < 256; ++c)
        if (state.next[c] >= 0)
            text += " " + escaped(std::string(1, static_cast<char>(c))) + ">" + std::to_string(state.next[c]);
    return text;
}

std::vector<std::string> shapes(const std::vector<ByteState>& states) {
    std::vector<std::string> lines;
    for (const ByteState& state : states) lines.push_back(shape(state));
    return lines;
}

std::vector<bool> hubs(const std::vector<ByteState>& states) {
    std::vector<bool> hub;
    for (std::size_t s = 0; s < states.size(); ++s) hub.push_back(StateCode::is_hub(states[s], static_cast<int>(s)));
    return hub;
}

struct Case {
    const char* what;
    const char* master;
    bool no_case;
    std::vector<std::string> states;  // in the byte automaton's numbers
    std::vector<bool> hubs;
};

const Case kCases[] = {
    // Depth first, lower bytes first: 0, then a's 2 and its 3, then b's 1.
    // 1 loops on itself and 3 has no transition: both are hubs.
    {"numbered depth first",
     "0 b>1 a>2 | 1(2) b>1 | 2 x>3 LinefeeD>3 | 3(1)",
     false,
     {"- exits a>1 b>3", "- exits <10>>2 x>2", "rule 1 lf", "rule 2 exits b>3"},
     {false, false, true, true}},
    // A line feed marks every state past it, not only its own target.
    {"line feeds reach on",
     "0 LinefeeD>1 | 1 x>2 | 2(1) y>3 | 3(2) y>3",
     false,
     {"- exits <10>>1", "- lf exits x>2", "rule 1 lf exits y>3", "rule 2 lf exits y>3"},
     {false, false, false, true}},
    // States no path reaches follow the reached ones, in the master's order.
    {"unreached states last",
     "0 a>3 | 1(1) a>0 | 2(2) | 3(3)",
     false,
     {"- exits a>1", "rule 3", "rule 1 exits a>0", "rule 2"},
     {false, true, false, true}},
    // Under folding a goes where A goes; the state b leads to is cut off.
    {"folding: a-z follow A-Z",
     "0 A>1 b>2 | 1(1) | 2(2) | 3",
     true,
     {"- exits A>1 a>1", "rule 1", "rule 2", "-"},
     {false, true, true, true}},
    {"exact: a-z keep their own pairs",
     "0 A>1 b>2 | 1(1) | 2(2) | 3",
     false,
     {"- exits A>1 b>2", "rule 1", "rule 2", "-"},
     {false, true, true, true}},
    {"an empty master gives a start state", "", false, {"-"}, {true}},
};

TEST(ByteAutomatonTest, NumberingMarksAndHubs) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Dfa> master = std::string(c.master).empty() ? std::make_unique<Dfa>() : dfa_of(c.master);
        const std::vector<ByteState> states = byte_automaton(*master, c.no_case);
        EXPECT_EQ(shapes(states), c.states);
        EXPECT_EQ(hubs(states), c.hubs);
    }
}

}  // namespace
}  // namespace morv::test
