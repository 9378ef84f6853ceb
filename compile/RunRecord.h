// What a run saw of its specification, kept for the tools that look at it
// afterwards (warnings, --try, --examples, --graph, editor messages): where
// each definition and rule line stands in the file, and what each rule's own
// automaton showed when it was built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"

namespace morv {

class RegDef_List;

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
    // Without -c, for a rule written as a reference: one of its positions
    // admits only the letters a to z, after the shortest text lower_after.
    bool lower_position = false;
    std::string lower_after;
    // The size of its own automaton (class names one label each), and the
    // states of the master that its start state reaches after the merge.
    int own_states = 0;
    int own_transitions = 0;
    int master_states = 0;
};

// Without -c: whether a position of the rule written as the reference
// pattern, whose own automaton is given, admits only the letters a to z, and
// a shortest text before the first such position. The tools that look at the
// specification provide it; the record asks it while the rule's own
// automaton still exists.
using LowerCaseCheck = std::function<std::pair<bool, std::string>(
    const std::string& pattern, const Dfa& own, const RegDef_List& definitions, const Options& options)>;

class RunRecord {
public:
    // The options are read as rules are built (--graph-rule); without a
    // check, no rule is marked as needing the letters a to z.
    explicit RunRecord(const Options& options, LowerCaseCheck lower_case_check = nullptr)
        : options_(options), lower_case_check_(std::move(lower_case_check)) {}

    // Called for every piece read, with its line feed if it has one.
    void piece_read(const std::string& piece, int section);
    void definition(const std::string& word, const std::string& rest);
    void rule(const std::string& pattern, const std::string& action);
    // The automaton of the rule last recorded, built under this number from
    // these definitions.
    void rule_built(int number, const Dfa& automaton, const RegDef_List& definitions);
    // The master's reached states after the rule last built was merged.
    void rule_merged(int master_states);

    const std::vector<DefinitionRecord>& definitions() const { return definitions_; }
    const std::vector<RuleRecord>& rules() const { return rules_; }
    // The built rule of that number, or null.
    const RuleRecord* rule_numbered(int number) const;
    // The own automaton of the rule --graph-rule names, before the merge, or null.
    const Dfa* graph_automaton() const { return graph_automaton_.get(); }
    // Lines of the definitions or rules sections read in pieces.
    const std::vector<int>& long_lines() const { return long_lines_; }

    // The line being handled: its place, and for a definition the length of
    // its name (the expression starts after it and one blank); -1 otherwise.
    SourcePlace current() const { return current_; }
    int current_word_length() const { return current_word_length_; }
    bool current_is_rule() const { return current_is_rule_; }

private:
    const Options& options_;
    LowerCaseCheck lower_case_check_;
    std::vector<DefinitionRecord> definitions_;
    std::vector<RuleRecord> rules_;
    std::vector<int> long_lines_;
    std::vector<int> index_of_number_;  // rule number -> index in rules_, or -1
    std::unique_ptr<Dfa> graph_automaton_;
    // What the a-to-z check found for the rules naming each definition: they
    // share one automaton but for their rule numbers.
    std::unordered_map<std::string, std::pair<bool, std::string>> lower_case_by_name_;
    SourcePlace current_;
    int current_word_length_ = -1;
    bool current_is_rule_ = false;
    bool line_goes_on_ = false;
    int next_offset_ = 0;
};

}  // namespace morv
