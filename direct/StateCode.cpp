#include "direct/StateCode.h"

#include <algorithm>
#include <climits>
#include <map>

// The bits of a state's information word, as the scanner body reads them.
#include "skeleton/parts/direct_info.h"

namespace morv {

namespace {

constexpr unsigned kFactBits[] = {MORV_EXITS, MORV_LINE_FEEDS, MORV_QUIET_RULE};

constexpr bool one_bit_each_below_the_rule() {
    unsigned seen = 0;
    for (unsigned bit : kFactBits) {
        if (bit == 0 || (bit & (bit - 1)) != 0 || (seen & bit) != 0 || bit >= 1u << MORV_RULE_SHIFT) return false;
        seen |= bit;
    }
    return true;
}
static_assert(one_bit_each_below_the_rule(), "each fact of the information word is a bit of its own below the rule");
static_assert(MORV_RULE_SHIFT > 0 && MORV_RULE_SHIFT < sizeof(unsigned) * CHAR_BIT,
              "the rule has room above the facts");

// A state with more targets than this chooses by a switch.
constexpr std::size_t kSwitchTargets = 6;

std::string number(int n) { return std::to_string(n); }

std::string stop(int s) { return "state = " + number(s) + "; goto stop;"; }

}  // namespace

unsigned StateCode::info(const ByteState& state, const std::vector<char>& quiet) {
    bool is_quiet = state.rule > 0 && static_cast<std::size_t>(state.rule) < quiet.size() && quiet[state.rule];
    return static_cast<unsigned>(state.rule) << MORV_RULE_SHIFT | (is_quiet ? MORV_QUIET_RULE : 0u) |
           (state.line_feeds ? MORV_LINE_FEEDS : 0u) | (state.exits ? MORV_EXITS : 0u);
}

bool StateCode::is_hub(const ByteState& state, int s) {
    for (int to : state.next)
        if (to >= 0 && to != s) return false;
    return true;
}

// The jump to state to, which takes the byte at p.
std::string StateCode::go(int to) {
    if (local_[to]) return "p++; goto s" + number(to) + ";";
    if (hub_[to]) {
        use_.hubs.insert(to);
        return "p++; goto s" + number(to) + ";";
    }
    if (calls_) {
        use_.token = true;
        return "walk->p = p + 1; walk->token = token; return morv_code" + number(to / chunk_) + "(MORV_ARG_ walk, " +
               number(to) + ");";
    }
    use_.leave = true;
    return "p++; state = " + number(to) + "; goto leave;";
}

// In the first function, a hub that accepts a rule whose action is empty
// passes its token over where it stops (unless at the end of the bytes read,
// where the token may go on) and goes on with the next token at once.
std::string StateCode::pass_over(int s) {
    const ByteState& state = states_[s];
    if (!calls_ || s == 0 || !hub_[s] || !MORV_QUIET(info(state, quiet_))) return std::string();
    use_.token = true;
    use_.end = use_.end || state.exits;
    return std::string("    if (") + (state.exits ? "p != end && " : "") + "morv_pass_quiet(MORV_ARG_ token, p, " +
           number(static_cast<int>(info(state, quiet_))) + "u)) { token = p; goto s0; }\n";
}

std::string StateCode::code(int s) {
    const ByteState& state = states_[s];
    std::string text = "s" + number(s) + ":\n";
    ByteSet loop;
    for (int c = 1; c < 256; ++c) loop[c] = state.next[c] == s;
    use_.byte = use_.byte || loop.any();
    if (loop.any()) text += "    while (c = *p, " + maps_.test("c", loop, ByteSet()) + ") p++;\n";
    if (!state.exits) return text + pass_over(s) + "    " + stop(s) + "\n";
    use_.byte = true;
    if (loop.none()) text += "    c = *p;\n";
    if (state.next[0] >= 0) {
        use_.end = true;
        text += "    if (c == 0) { if (p == end) { " + stop(s) + " } " + go(state.next[0]) + " }\n";
    }
    ByteSet handled = loop;
    handled[0] = state.next[0] >= 0;
    return text + pass_over(s) + tests(s, handled);
}

// One test per target, the smallest byte sets first; the last needs none
// when every byte has a target. Then the stop.
std::string StateCode::tests(int s, ByteSet handled) {
    const ByteState& state = states_[s];
    std::map<int, ByteSet> by_target;
    ByteSet dead;
    for (int c = 0; c < 256; ++c) {
        if (handled[c]) continue;
        if (state.next[c] < 0) dead[c] = true;
        else by_target[state.next[c]][c] = true;
    }
    std::vector<std::pair<int, ByteSet>> groups(by_target.begin(), by_target.end());
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second.count() < b.second.count(); });
    std::string text;
    if (groups.size() > kSwitchTargets) {
        text = switch_on(groups, dead.any());
    } else {
        for (std::size_t k = 0; k < groups.size(); ++k) {
            if (k + 1 == groups.size() && dead.none()) return text + "    " + go(groups[k].first) + "\n";
            text += "    if (" + maps_.test("c", groups[k].second, handled) + ") { " + go(groups[k].first) + " }\n";
            handled |= groups[k].second;
        }
    }
    if (dead.none()) return text;
    return text + "    " + stop(s) + "\n";
}

// A switch on the byte: the cases of each target, the largest target as the
// default where no byte is dead.
std::string StateCode::switch_on(const std::vector<std::pair<int, ByteSet>>& groups, bool dead) {
    std::string text = "    switch (c) {\n";
    for (std::size_t k = 0; k < groups.size(); ++k) {
        std::string line = "    ";
        if (k + 1 == groups.size() && !dead) {
            line += "default: ";
        } else {
            for (int c = 0; c < 256; ++c) {
                if (!groups[k].second[c]) continue;
                if (line.size() > 100) {
                    line.pop_back();
                    text += line + "\n";
                    line = "    ";
                }
                line += "case " + number(c) + ": ";
            }
        }
        text += line + go(groups[k].first) + "\n";
    }
    return text + (dead ? "    default: break;\n" : "") + "    }\n";
}

}  // namespace morv
