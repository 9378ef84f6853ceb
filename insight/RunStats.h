// --stats: one block on standard error after a run: the automaton's states,
// transitions and byte classes (under --direct also the states of the code
// written and the literals it looks up), the table text in the generated file, the
// tables the scanner walks after INIT_LEXER (insight/PackedSize.h), the
// generated file's size, the run's time and peak memory, and the rules
// whose own automata are largest.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "compile/RunContext.h"
#include "compile/RunRecord.h"
#include "dfa/Dfa.h"

namespace morv {

class RunStats {
public:
    // The run's time counts from here.
    RunStats() : start_(std::chrono::steady_clock::now()) {}

    // The table file, once written: its size is the table text that the
    // generated file holds (the data file of -h apart).
    void tables_written(const std::string& table_path);

    // Under --direct: the states and the literal rules looked up of the code
    // written (direct/CodeAutomaton.h), beside the whole automaton's states.
    void code_written(int states, int literals) {
        code_states_ = states;
        code_literals_ = literals;
    }

    // The block; output_name: the generated file when the run put it in
    // place, else empty. The time and memory are taken first, so the work
    // of the block itself is not in them.
    void print(std::FILE* out, const RunState& run, const Dfa& master, const RunRecord& record,
               const std::string& output_name) const;

private:
    std::chrono::steady_clock::time_point start_;
    long long table_bytes_ = -1;
    int code_states_ = -1;
    int code_literals_ = 0;
};

}  // namespace morv
