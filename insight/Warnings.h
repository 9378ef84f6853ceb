// Findings in a specification that the run accepts but that make a scanner
// do something else than its writer most likely meant: each one with its
// place in the file and a word on how to write what was meant.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "compile/RunRecord.h"
#include "insight/RuleVerdicts.h"
#include "reader/RegDef.h"

namespace morv {

struct Warning {
    int line = 0;    // 0: about the command line, not a place in the file
    int column = 0;  // from 1, counted from the start of the line
    std::string text;
};

// What the lines of the definitions and rules sections say as text.
std::vector<Warning> text_warnings(const RunRecord& record);

// Class definitions named like one character (or a character name) that
// also replace that character where other rules and definitions write it.
std::vector<Warning> class_letter_warnings(const RunRecord& record, const RegDef_List& definitions, bool no_case);

// Letter options with more than their two characters (the arguments read
// as letter options, in order).
std::vector<Warning> option_warnings(const std::vector<std::string>& letter_options);

// What the automata say: rules that take the empty text, positions that only
// lower-case letters pass without -c, rules that can never match.
std::vector<Warning> automaton_warnings(const RunRecord& record, const std::vector<RuleVerdict>& verdicts);

// Prints each as FILE:LINE:COLUMN: warning: TEXT (or "error" in place of
// "warning"), the command line's first, then in order of their places.
void print_warnings(std::FILE* out, const std::string& file, const std::vector<Warning>& warnings, bool as_errors);

// A rule as the messages name it: rule N "PATTERN".
std::string rule_name(const RuleRecord& rule);

}  // namespace morv
