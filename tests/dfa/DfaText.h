// Helpers of the automaton tests: an automaton as one line of text, written
// and read back ("0 x>1 | 1(3)": state 0 with a transition on x to 1, state 1
// with the final mark of rule 3), token lists from blank-separated texts, and
// a fixture that works in a fresh directory (the table writer writes files).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "base/StringList.h"
#include "dfa/Dfa.h"
#include "dfa/RuleDfa.h"
#include "retree/ReTree.h"
#include "support/Messages.h"
#include "support/RunDir.h"
#include "support/Tokens.h"

namespace morv::test {

// States joined by " | "; each is its number, "(marks)" when it has any, and
// " label>target" per transition in Table order.
inline std::string shape(const Dfa& dfa) {
    std::string text;
    for (const DState& state : dfa.states) {
        if (!text.empty()) text += " | ";
        text += std::to_string(state.number);
        if (!state.final_state.empty()) {
            std::vector<int> marks = state.final_state.numbers();
            text += "(";
            for (std::size_t i = 0; i < marks.size(); ++i) text += (i ? "," : "") + std::to_string(marks[i]);
            text += ")";
        }
        for (const LabelEntry& transition : state.Table)
            text += " " + escaped(transition.label) + ">" + std::to_string(transition.value);
    }
    return text;
}

// The inverse of shape().
inline std::unique_ptr<Dfa> dfa_of(const std::string& text) {
    auto dfa = std::make_unique<Dfa>();
    std::stringstream states(text);
    std::string state_text;
    while (std::getline(states, state_text, '|')) {
        std::stringstream words(state_text);
        std::string word;
        words >> word;
        DState& state = dfa->append_state(std::atoi(word.c_str()));
        ++dfa->Total_dfa;
        std::size_t open = word.find('(');
        if (open != std::string::npos) {
            std::stringstream marks(word.substr(open + 1, word.size() - open - 2));
            std::string mark;
            while (std::getline(marks, mark, ',')) state.final_state.add(std::atoi(mark.c_str()));
        }
        while (words >> word) {
            std::size_t arrow = word.rfind('>');
            append_entry(state.Table, unescaped(word.substr(0, arrow)), std::atoi(word.c_str() + arrow + 1));
        }
    }
    return dfa;
}

// Runs each test in a fresh temporary directory, removed afterwards.
class InTempDir : public ::testing::Test {
protected:
    // The automaton of the rule whose tokens are given as blank-separated texts.
    std::unique_ptr<Dfa> rule_dfa(const std::string& tokens, int rule_number) {
        return rule_dfa(*tokens_of(tokens), rule_number);
    }
    std::unique_ptr<Dfa> rule_dfa(const StringList& tokens, int rule_number) {
        ReTree tree(run_, tokens);
        return build_rule_dfa(tree, rule_number);
    }

    std::string read(const std::string& name) const {
        std::FILE* file = std::fopen(name.c_str(), "rb");
        if (!file) return "<missing>";
        std::string bytes;
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
        std::fclose(file);
        return bytes;
    }

    // Everything said on the message stream so far.
    std::string said() { return messages_.text(); }

    Messages messages_;
    RunState run_{messages_.file()};
    ScratchDir dir_;
};

}  // namespace morv::test
