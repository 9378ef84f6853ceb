#include "dfa/ProgressCount.h"

#include <cstddef>

namespace morv {

namespace {

std::size_t at(int number) { return static_cast<std::size_t>(number); }

}  // namespace

void ProgressCount::count_transitions_of(const DState& state, int step) {
    for (std::size_t k = 0; k < state.Table.size(); ++k) reached_in_[at(state.Table.value(k))] += step;
}

void ProgressCount::reset(const std::vector<DState>& states) {
    reached_in_.assign(states.size(), 0);
    joined_.assign(states.size(), 0);
    joined_in_.assign(states.size(), 0);
    alive_.assign(states.size(), 0);
    for (const DState& state : states) count_transitions_of(state, 1);
    count_ = static_cast<int>(states.size());
    lost_.clear();
}

// An old state that no word takes to a joined state is still reached by that
// word, so only joined states can be lost. A joined state stays reached when
// a transition of a reached state that is not joined (a new state included)
// leads to it, or one of a joined state that stays reached: the states found
// from those seeds along transitions among joined states are the ones kept.
void ProgressCount::update(const std::vector<DState>& states, int first_new, const std::vector<int>& joined) {
    std::size_t size = states.size();
    reached_in_.resize(size, 0);
    joined_.resize(size, 0);
    joined_in_.resize(size, 0);
    alive_.resize(size, 0);
    for (std::size_t n = at(first_new); n < size; ++n) count_transitions_of(states[n], 1);
    count_ += static_cast<int>(size) - first_new;

    lost_.clear();
    std::vector<int>& distinct = distinct_;
    distinct.clear();
    for (int m : joined)
        if (!joined_[at(m)]) {
            joined_[at(m)] = 1;
            distinct.push_back(m);
        }
    for (int m : distinct)
        for (std::size_t k = 0; k < states[at(m)].Table.size(); ++k) {
            const int t = states[at(m)].Table.value(k);
            if (joined_[at(t)]) ++joined_in_[at(t)];
        }

    std::vector<int>& kept = kept_;
    kept.clear();
    for (int m : distinct)
        if (reached_in_[at(m)] > joined_in_[at(m)]) {
            alive_[at(m)] = 1;
            kept.push_back(m);
        }
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t k = 0; k < states[at(kept[i])].Table.size(); ++k) {
            int t = states[at(kept[i])].Table.value(k);
            if (joined_[at(t)] && !alive_[at(t)]) {
                alive_[at(t)] = 1;
                kept.push_back(t);
            }
        }

    for (int m : distinct) {
        if (!alive_[at(m)]) {
            --count_;
            count_transitions_of(states[at(m)], -1);
            lost_.push_back(m);
        }
        joined_[at(m)] = 0;
        joined_in_[at(m)] = 0;
        alive_[at(m)] = 0;
    }
}

}  // namespace morv
