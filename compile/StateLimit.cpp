/*
 * Ends a run whose automaton has outgrown the limit in the options: an error line, then up to five
 * of the largest rules if the context has a record, then the fatal exit. Both checks share that
 * ending in stop_at_limit; one compares a count and may return, while the other is called once the
 * limit is known to be passed.
 */
#include "compile/StateLimit.h"

#include <algorithm>

namespace morv {

namespace {

// After the error line: the largest rules, and the end of the run.
[[noreturn]] void stop_at_limit(RunContext& context) {
    if (context.record) {
        context.run.say_aside("morv: the largest rules so far:\n");
        print_largest_rules(context.run.errors(), *context.record, 5);
    }
    context.run.fatal(2);
}

}  // namespace

void check_state_limit(RunContext& context, int states, int after_rule) {
    RunState& run = context.run;
    const int limit = run.options.max_states;
    // A limit of zero or less turns the check off, and the limit itself is still allowed: with
    // 100, a count of 100 returns and 101 stops.
    if (limit <= 0 || states <= limit) return;
    std::fflush(run.messages());
    if (after_rule > 0)
        run.say_aside("morv: error: the automaton has %d states after rule %d, more than --max-states %d\n", states,
                      after_rule, limit);
    else run.say_aside("morv: error: the finished automaton has %d states, more than --max-states %d\n", states, limit);
    stop_at_limit(context);
}

void state_limit_passed_while_finishing(RunContext& context) {
    RunState& run = context.run;
    std::fflush(run.messages());
    run.say_aside(
        "morv: error: the finished automaton has more than --max-states %d states: its construction "
        "stopped there, after the classes were expanded\n",
        run.options.max_states);
    stop_at_limit(context);
}

std::vector<const RuleRecord*> largest_rules(const RunRecord& record, std::size_t count) {
    // These pointers lead into the record's own list, so they hold only while that list stays
    // unchanged.
    std::vector<const RuleRecord*> rules;
    for (const RuleRecord& rule : record.rules())
        if (rule.number > 0) rules.push_back(&rule);
    std::stable_sort(rules.begin(), rules.end(),
                     [](const RuleRecord* a, const RuleRecord* b) { return a->own_states > b->own_states; });
    if (rules.size() > count) rules.resize(count);
    return rules;
}

void print_largest_rules(std::FILE* out, const RunRecord& record, std::size_t count) {
    // The master's growth at a rule: its reached states after the rule's
    // merge, less those after the merge of the rule built before it.
    std::vector<int> before(record.rules().size(), 0);
    int last = 0;
    for (std::size_t i = 0; i < record.rules().size(); ++i) {
        before[i] = last;
        // Entries without a positive number leave last alone, so growth is measured across them:
        // totals of 10, 25 and 31 give +10, +15 and +6.
        if (record.rules()[i].number > 0) last = record.rules()[i].master_states;
    }
    for (const RuleRecord* rule : largest_rules(record, count)) {
        // The rules arrive sorted by size, so the distance from the start of the record finds the
        // rule's slot in before.
        const int growth = rule->master_states - before[static_cast<std::size_t>(rule - record.rules().data())];
        std::fprintf(out, "    rule %d %s (line %d): %d states, %d transitions, %+d in the master\n", rule->number,
                     rule->pattern.c_str(), rule->place.line, rule->own_states, rule->own_transitions, growth);
    }
}

}  // namespace morv
