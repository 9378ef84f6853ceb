// What a run saw of its specification, kept for the tools that look at it
// afterwards (warnings, --try, --examples, --graph, editor messages): where
// each definition and rule line stands in the file, and each rule's own automaton.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"

namespace morv {

// A place in the specification file as an editor counts it: the line in the
// file (a line read in pieces is one line) and the column where the piece
// being handled starts, from 0.
struct SourcePlace {
    int line = 0;
    int offset = 0;
};

struct DefinitionRecord {
    SourcePlace place;
    std::string word;  // the name
    std::string rest;  // the expression text
};

struct RuleRecord {
    SourcePlace place;
    std::string pattern;
    std::string action;
    int number = 0;              // 0 while (or when) no automaton was built
    bool accepts_empty = false;  // its automaton accepts the empty text
    // Its own automaton, before the merge: kept for a rule written as a
    // reference and for --graph-rule.
    std::unique_ptr<Dfa> automaton;
};

class RunRecord {
public:
    // The options are read as rules are built (--graph-rule).
    explicit RunRecord(const Options& options) : options_(options) {}

    // Called for every piece read, with its line feed if it has one.
    void piece_read(const std::string& piece, int section);
    void definition(const std::string& word, const std::string& rest);
    void rule(const std::string& pattern, const std::string& action);
    // The automaton of the rule last recorded, built under this number.
    void rule_built(int number, const Dfa& automaton);

    const std::vector<DefinitionRecord>& definitions() const { return definitions_; }
    const std::vector<RuleRecord>& rules() const { return rules_; }
    // The built rule of that number, or null.
    const RuleRecord* rule_numbered(int number) const;
    // Lines of the definitions or rules sections read in pieces.
    const std::vector<int>& long_lines() const { return long_lines_; }

    // The line being handled: its place, and for a definition the length of
    // its name (the expression starts after it and one blank); -1 otherwise.
    SourcePlace current() const { return current_; }
    int current_word_length() const { return current_word_length_; }
    bool current_is_rule() const { return current_is_rule_; }

private:
    const Options& options_;
    std::vector<DefinitionRecord> definitions_;
    std::vector<RuleRecord> rules_;
    std::vector<int> long_lines_;
    SourcePlace current_;
    int current_word_length_ = -1;
    bool current_is_rule_ = false;
    bool line_goes_on_ = false;
    int next_offset_ = 0;
};

}  // namespace morv
