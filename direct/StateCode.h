// The C code of one state of the scanner of direct code: the loop over the
// bytes that keep it, where it loops on itself; one test per target (the
// smaller byte sets first, a switch where it has many targets); and the stop,
// which hands the state back. A NUL that has a target is tested first: when
// it is the NUL behind the bytes read, the state stops there and is entered
// again after more input came.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "direct/ByteAutomaton.h"
#include "direct/ByteTest.h"

namespace morv {

// What the code of a function's states uses, so that its head declares only
// that and no label stands unused.
struct CodeUse {
    bool byte = false;   // the local c
    bool end = false;    // the end of the bytes read
    bool leave = false;  // the label of a jump to a state in another function
    bool token = false;  // the local token, moved past the tokens passed over
    std::set<int> hubs;  // the hubs the function's own states jump to
};

class StateCode {
public:
    // local[t]: state t has a block in the function being written. calls:
    // that function is the first, which calls the others by name (it is
    // called once a token, so the calls cannot nest); chunk: states in
    // each function.
    // quiet[k]: rule k's action is empty.
    StateCode(const std::vector<ByteState>& states, const std::vector<char>& local, const std::vector<char>& hub,
              const std::vector<char>& quiet, ByteMaps& maps, CodeUse& use, bool calls, int chunk)
        : states_(states),
          local_(local),
          hub_(hub),
          quiet_(quiet),
          maps_(maps),
          use_(use),
          calls_(calls),
          chunk_(chunk) {}

    // The information word of a state (skeleton/parts/direct_info.h): the
    // rule shifted by MORV_RULE_SHIFT, MORV_QUIET_RULE when the rule's
    // action is empty (quiet[rule]), MORV_LINE_FEEDS, MORV_EXITS.
    static unsigned info(const ByteState& state, const std::vector<char>& quiet);
    // Whether a state's transitions all lead back to it: such a state is
    // small, and every function that jumps to it gets a copy of its block.
    static bool is_hub(const ByteState& state, int s);
    // The block of state s, from its label on.
    std::string code(int s);

private:
    std::string go(int to);
    std::string pass_over(int s);
    std::string tests(int s, ByteSet handled);
    std::string switch_on(const std::vector<std::pair<int, ByteSet>>& groups, bool dead);

    const std::vector<ByteState>& states_;
    const std::vector<char>& local_;
    const std::vector<char>& hub_;
    const std::vector<char>& quiet_;
    ByteMaps& maps_;
    CodeUse& use_;
    bool calls_;
    int chunk_;
};

}  // namespace morv
