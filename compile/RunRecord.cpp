/*
 * Keeps a running record of a specification while it is read and compiled. piece_read sets the
 * current place, which definition and rule copy into their records; rule_built and rule_merged
 * then fill in the rule recorded last. The calls therefore have to follow reading order, with one
 * rule built and merged before the next is recorded. A separate index leads from rule numbers to
 * records, since a rule may be recorded without ever getting an automaton.
 */
#include "compile/RunRecord.h"


namespace morv {

namespace {
// The length of a full piece: a longer line goes on in the next piece.
constexpr std::size_t kFullPiece = 255;
}  // namespace

void RunRecord::piece_read(const std::string& piece, int section) {
    if (line_goes_on_) {
        current_.offset = next_offset_;
    } else {
        ++current_.line;
        current_.offset = 0;
    }
    const bool ended = !piece.empty() && piece.back() == '\n';
    // A first piece of 255 characters without a line feed goes on: the next piece keeps the line
    // number and starts at offset 255.
    line_goes_on_ = !ended && piece.size() >= kFullPiece;
    next_offset_ = current_.offset + static_cast<int>(piece.size());
    // Testing for offset 0 enters a long line once, at its first piece, however many follow.
    if (line_goes_on_ && current_.offset == 0 && (section == 1 || section == 2)) long_lines_.push_back(current_.line);
    current_word_length_ = -1;
    current_is_rule_ = false;
}

void RunRecord::definition(const std::string& word, const std::string& rest) {
    definitions_.push_back(DefinitionRecord{current_, word, rest});
    current_word_length_ = static_cast<int>(word.size());
}

void RunRecord::rule(const std::string& pattern, const std::string& action) {
    RuleRecord record;
    record.place = current_;
    record.pattern = pattern;
    record.action = action;
    rules_.push_back(std::move(record));
    current_is_rule_ = true;
}

void RunRecord::rule_built(int number, const Dfa& automaton, const RegDef_List& definitions) {
    if (rules_.empty()) return;
    RuleRecord& rule = rules_.back();
    rule.number = number;
    rule.accepts_empty = !automaton.states.empty() && !automaton.states[0].final_state.empty();
    rule.own_states = static_cast<int>(automaton.states.size());
    for (const DState& state : automaton.states) rule.own_transitions += static_cast<int>(state.Table.size());
    if (number > 0) {
        // Numbers not built stay at -1: if 3 comes first, the index gets four entries and only the
        // last is set.
        if (static_cast<std::size_t>(number) >= index_of_number_.size()) index_of_number_.resize(number + 1, -1);
        index_of_number_[number] = static_cast<int>(rules_.size() - 1);
    }
    if (options_.graph_rule != 0 && number == options_.graph_rule) graph_automaton_ = std::make_unique<Dfa>(automaton);
    const bool verdicts_wanted = !options_.no_warnings || options_.examples;
    if (!verdicts_wanted || !lower_case_check_ || !options_.no_case || rule.pattern.empty() || rule.pattern[0] != '{') return;
    // For "{word}" the brace is found at 5, so four characters are taken.
    const std::string name = rule.pattern.substr(1, rule.pattern.find('}', 1) - 1);
    auto found = lower_case_by_name_.find(name);
    if (found == lower_case_by_name_.end())
        found = lower_case_by_name_.emplace(name, lower_case_check_(rule.pattern, automaton, definitions, options_))
                    .first;
    rule.lower_position = found->second.first;
    rule.lower_after = found->second.second;
}

void RunRecord::rule_merged(int master_states) {
    if (!rules_.empty()) rules_.back().master_states = master_states;
}

// The pointer leads into rules_ and holds only until rule adds another record.
const RuleRecord* RunRecord::rule_numbered(int number) const {
    if (number <= 0 || static_cast<std::size_t>(number) >= index_of_number_.size()) return nullptr;
    const int index = index_of_number_[number];
    return index < 0 ? nullptr : &rules_[index];
}

}  // namespace morv
