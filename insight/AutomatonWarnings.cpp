// The warnings that the automata give: see insight/Warnings.h.
#include "insight/ListingText.h"
#include "insight/Warnings.h"

namespace morv {

// Rules and verdicts are paired by index, so both must be in the same order; surplus entries of
// the longer list are ignored. One rule can give up to three warnings, and they come out in rule
// order.
std::vector<Warning> automaton_warnings(const RunRecord& record, const std::vector<RuleVerdict>& verdicts) {
    std::vector<Warning> out;
    const std::vector<RuleRecord>& rules = record.rules();
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        const RuleRecord& rule = rules[i];
        const RuleVerdict& verdict = verdicts[i];
        // A rule without a positive number is passed over, but its verdict still takes up an
        // index.
        if (rule.number <= 0) continue;
        auto add = [&](const std::string& text) {
            out.push_back(Warning{rule.place.line, rule.place.offset + 1, text});
        };
        if (verdict.accepts_empty)
            add(rule_name(rule) +
                " matches the empty text, which the scanner never takes as a token; write + in place of * (or "
                "leave out ?) where a token needs a character");
        // An empty lower_after means that the scanner is stuck at the very start of the token;
        // otherwise it holds the text read before the letter that cannot arrive.
        if (verdict.lower_position) {
            const std::string where = verdict.lower_after.empty()
                                          ? "its first character"
                                          : "the character after \"" + listing_text(verdict.lower_after) + "\"";
            add(rule_name(rule) + ": " + where +
                " can only be one of the letters a to z, and without -c the input's letters arrive as upper case, "
                "so it is never passed; write the letters in upper case (or both cases), or give -c");
        }
        // Other kinds give no warning here; hidden_reason supplies the explanation for these two.
        if (verdict.kind == RuleVerdict::kBeaten || verdict.kind == RuleVerdict::kNoText)
            add(rule_name(rule) + " can never match: " + hidden_reason(record, verdict));
    }
    return out;
}

}  // namespace morv
