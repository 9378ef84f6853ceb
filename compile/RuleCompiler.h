// Turns definitions and rule patterns into the master automaton, rule by
// rule, and finishes it: class substitution (with the members the reader
// kept with each class), reorganisation, "transit.tab".
// Owns the master and the list of class names the rules use.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/AtomicOutput.h"
#include "base/FileNames.h"
#include "base/StringList.h"
#include "base/TokenList.h"
#include "compile/RunContext.h"
#include "dfa/Dfa.h"
#include "dfa/GrowingMaster.h"
#include "dfa/LabelEntry.h"

namespace morv {

// The class's members as the substitution takes them, one entry per member.
std::vector<LabelEntry> member_entries(const RegDef& definition, const RegDef_List& definitions);

class RuleCompiler {
public:
    explicit RuleCompiler(RunContext& context);
    ~RuleCompiler();

    void define(const std::string& word, const std::string& rest);
    // True when the rule's automaton was built and merged into the master.
    bool compile_rule(const std::string& pattern, int rule_number);
    // Writes the tables; under -h returns the data file, to be put in place
    // when the run succeeds. An empty table_file writes no tables (a run
    // that writes no file).
    std::unique_ptr<AtomicOutput> finish(const std::string& table_file = kTableFile);

    // The finished master (after finish).
    const Dfa& master() const { return finished_; }

private:
    void merge_literal(const std::string& pattern, int rule_number);
    void merge_tree(const TokenList& tokens, int rule_number, const RegDef* definition = nullptr);
    void merge_rule(std::unique_ptr<Dfa> rule, int rule_number);
    std::unique_ptr<Dfa> rule_dfa(const TokenList& tokens, int rule_number, const RegDef* definition);
    std::unique_ptr<TokenList> literal_tokens(const std::string& pattern);

    RunContext& context_;
    GrowingMaster master_;  // while rules are merged
    Dfa finished_;
    StringList used_classes_;
    // The automaton of each definition a rule named, for the next rule that
    // names it: see RuleCompiler::rule_dfa.
    std::unordered_map<const RegDef*, std::unique_ptr<Dfa>> built_;
};

}  // namespace morv
