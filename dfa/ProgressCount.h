// Only counts the progress dots that -m prints after each merge: the states
// of a growing master that its start state reaches, merge by merge, without
// walking the master. Only the old states that a merge joined with a rule
// state can fall out of reach, and each merge looks only at those; per state
// it keeps how many transitions of reached states lead to it. No table depends on it.
#pragma once

#include <vector>

#include "dfa/DState.h"

namespace morv {

class ProgressCount {
public:
    // Every state is reached (a rule automaton, or its copy).
    void reset(const std::vector<DState>& states);
    // After a merge: states from first_new on are the merge's new ones, all
    // reached; joined lists the old states that some new state stands for
    // together with a rule state (repetitions allowed).
    void update(const std::vector<DState>& states, int first_new, const std::vector<int>& joined);
    int count() const { return count_; }
    // The states the last update found out of reach; no transition of a
    // reached state leads to them, nor will one of a later merge.
    const std::vector<int>& lost() const { return lost_; }

private:
    void count_transitions_of(const DState& state, int step);

    std::vector<int> reached_in_;  // transitions of reached states into each state
    int count_ = 0;
    std::vector<int> lost_;
    // Scratch of update(), all zero between calls.
    std::vector<char> joined_;
    std::vector<int> joined_in_;  // transitions of joined states into each joined state
    std::vector<char> alive_;
    std::vector<int> distinct_;  // the joined states, each once
    std::vector<int> kept_;      // the joined states found still reached
};

}  // namespace morv
