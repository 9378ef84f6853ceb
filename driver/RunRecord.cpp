/*
 * Keeps the place of the current piece and stamps it on what is recorded from it, so piece_read()
 * has to come before definition() or rule(), and rule_built() after the rule() it completes.
 */
#include "driver/RunRecord.h"

namespace morv {

namespace {
// The length of a full piece: a longer line goes on in the next piece.
constexpr std::size_t kFullPiece = 255;
}  // namespace

void RunRecord::piece_read(const std::string& piece, int section) {
    // A line of 600 characters, line feed included, comes as pieces of 255, 255 and 90: they share
    // one line number and get offsets 0, 255 and 510.
    if (line_goes_on_) {
        current_.offset = next_offset_;
    } else {
        ++current_.line;
        current_.offset = 0;
    }
    const bool ended = !piece.empty() && piece.back() == '\n';
    line_goes_on_ = !ended && piece.size() >= kFullPiece;
    next_offset_ = current_.offset + static_cast<int>(piece.size());
    // Only the piece at offset 0 adds the line, so it is listed once however many pieces follow.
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

void RunRecord::rule_built(int number, const Dfa& automaton) {
    if (rules_.empty()) return;
    RuleRecord& rule = rules_.back();
    rule.number = number;
    // State 0 is the start state, so a final mark there means a match before any byte is read.
    rule.accepts_empty = !automaton.states.empty() && !automaton.states[0].final_state.empty();
    // A literal rule's automaton is its text, and there are often thousands.
    if ((!rule.pattern.empty() && rule.pattern[0] == '{') || number == options_.graph_rule)
        rule.automaton = std::make_unique<Dfa>(automaton);
}

const RuleRecord* RunRecord::rule_numbered(int number) const {
    // The result points into rules_, so a later rule() can invalidate it.
    for (const RuleRecord& rule : rules_)
        if (rule.number == number) return &rule;
    return nullptr;
}

}  // namespace morv
