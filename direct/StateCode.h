// The C code of one state of the scanner of direct code: the loop over the
// bytes that keep it, where it loops on itself; the record of its accepted
// text; one test per target (the smaller byte sets first, a switch where it
// has many targets); and the stop, which hands the state back to be entered
// again when the byte it stopped at is the NUL behind the bytes read.
#pragma once

#include <string>
#include <vector>

#include "direct/ByteAutomaton.h"
#include "direct/ByteTest.h"

namespace morv {

// What the code of a function's states uses, so that its head declares only
// that and no label stands unused.
struct CodeUse {
    bool byte = false;  // the local c
    bool end = false;   // the end of the bytes read
    bool fill = false;  // the label of a state handed back for more input
    bool done = false;  // the label of the stop
    bool leave = false; // the label of a state in another function
};

class StateCode {
public:
    StateCode(const std::vector<ByteState>& states, int chunk, ByteMaps& maps, CodeUse& use)
        : states_(states), chunk_(chunk), maps_(maps), use_(use) {}

    // The information word of a state: rule << 2, MORV_LINE_FEEDS, MORV_EXITS.
    static unsigned info(const ByteState& state);
    // The block of state s, from its label on.
    std::string code(int s);

private:
    std::string go(int from, int to);
    std::string tests(int s, ByteSet handled);
    std::string switch_on(int s, const std::vector<std::pair<int, ByteSet>>& groups, bool dead);

    const std::vector<ByteState>& states_;
    int chunk_;
    ByteMaps& maps_;
    CodeUse& use_;
};

}  // namespace morv
