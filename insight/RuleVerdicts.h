// What the scanner makes of each rule, found in the finished automaton as the
// scanner follows it: a shortest text it takes as one token of that rule
// when the text is the whole input, or why there is none.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "compile/RunRecord.h"
#include "reader/RegDef.h"

namespace morv {

struct RuleVerdict {
    enum Kind {
        kTakes,          // example is a text the rule takes
        kBeaten,         // every text it accepts goes to an earlier rule: winner, example
        kEmptyOnly,      // it accepts the empty text and nothing else
        kLowerCaseOnly,  // without -c: its texts need letters a to z, which never arrive
        kNoText,         // it accepts no text
    };
    Kind kind = kNoText;
    int winner = 0;               // kBeaten: the rule that takes the witness text
    std::string example;          // kTakes: the example; kBeaten: the witness
    // kBeaten: every rule that takes one of its texts, with a shortest such
    // text, in the order found (the first is winner and example).
    std::vector<std::pair<int, std::string>> winners;
    bool lower_position = false;  // without -c, a position of the rule admits only a to z
    std::string lower_after;      // then: a shortest text before that position
    bool accepts_empty = false;   // the rule's own automaton accepts the empty text
};

// One verdict per rule line of the record (verdicts[i] is about rules()[i]).
std::vector<RuleVerdict> rule_verdicts(const RunRecord& record, const Dfa& master, const Options& options);

// Without -c: whether a position of the rule written as the reference
// pattern, whose own automaton is own, admits only the letters a to z, and a
// shortest text before the first such position.
std::pair<bool, std::string> lower_case_position(const std::string& pattern, const Dfa& own,
                                                 const RegDef_List& definitions, const Options& options);

// The reason for a rule without a text, as --examples says it.
std::string verdict_reason(const RunRecord& record, const RuleVerdict& verdict);

// The same for the warning: a rule that earlier rules hide names each of
// them (three, then how many more).
std::string hidden_reason(const RunRecord& record, const RuleVerdict& verdict);

}  // namespace morv
