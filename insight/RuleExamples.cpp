/*
 * Prints one tab-separated line per numbered rule, with an example text or the reason for having
 * none, escaping pattern and example so that each stays on its line.
 */
#include "insight/RuleExamples.h"

#include "insight/ListingText.h"

namespace morv {

void print_rule_examples(std::FILE* out, const RunRecord& record, const std::vector<RuleVerdict>& verdicts) {
    const std::vector<RuleRecord>& rules = record.rules();
    // Verdicts are matched to rules by index; an empty verdict list prints nothing.
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        if (rules[i].number <= 0) continue;
        const RuleVerdict& verdict = verdicts[i];
        const std::string text = verdict.kind == RuleVerdict::kTakes ? listing_text(verdict.example)
                                                                     : "none: " + verdict_reason(record, verdict);
        std::fprintf(out, "%d\t%s\t%s\n", rules[i].number, listing_text(rules[i].pattern).c_str(), text.c_str());
    }
    std::fflush(out);
}

}  // namespace morv
