/*
 * Decides for each rule whether the scanner can ever take a token of it, and words the reason when
 * it cannot. rule_verdicts walks the states reached in the master automaton and judges each
 * accepting rule against the lowest number there; rules that no text reached are then explained
 * from facts kept in the record. lower_case_position looks at a rule's own automaton instead, for
 * a place where only letters a to z lead on. verdict_reason and hidden_reason turn a finished
 * verdict into words.
 */
#include "insight/RuleVerdicts.h"

#include <algorithm>

#include "compile/RuleCompiler.h"
#include "dfa/AutomatonStage.h"
#include "insight/ListingText.h"
#include "insight/ScanTable.h"
#include "insight/Warnings.h"

namespace morv {

namespace {

bool is_lower(int byte) { return byte >= 'a' && byte <= 'z'; }

// The classes a rule written as a reference uses, with their members.
std::vector<ClassMembers> rule_classes(const std::string& pattern, const RegDef_List& definitions) {
    std::vector<ClassMembers> classes;
    // Relies on the caller having checked that the pattern begins with a brace.
    const std::string name = pattern.substr(1, pattern.find('}', 1) - 1);
    const RegDef* definition = definitions.lookup(name.c_str());
    if (!definition) return classes;
    definition->class_names.for_each([&](const String* class_name) {
        // A class name without a definition is left out, so its label stays unreplaced in the
        // automaton.
        if (const RegDef* members = definitions.lookup(*class_name))
            classes.push_back(ClassMembers{class_name->text(), member_entries(*members, definitions)});
    });
    return classes;
}

// A rule's own automaton with its classes replaced by their members and made
// deterministic again, as the master gets them.
Dfa resolved_automaton(const Dfa& own, const std::vector<ClassMembers>& classes, const Options& options) {
    // Works on a copy, since the replacement and the reorganisation change the automaton in place.
    Dfa automaton = own;
    substitute_all(classes, automaton);
    RunState quiet(stderr);  // the reorganisation says nothing without -m
    quiet.options = options;
    quiet.options.verbose = false;
    reorganise(quiet, automaton);
    return automaton;
}

bool only_lower_case(const DState& state) {
    // A state without transitions is merely an end and asks for no letter, so it does not count.
    if (state.Table.empty()) return false;
    for (const LabelEntry& pair : state.Table)
        if (!is_lower(symbolCode(pair.label) & 0xff)) return false;
    return true;
}

void add_winner(RuleVerdict& verdict, int winner, const std::vector<Reached>& reached, int index) {
    // One entry per winner, with the first text that showed it; later texts for the same winner
    // add nothing.
    for (const auto& known : verdict.winners)
        if (known.first == winner) return;
    verdict.winners.emplace_back(winner, reached_text(reached, index));
}

// What the text of reached[index], whose state accepts rule number and the
// lowest number winner, says of the rule's verdict: the first such text
// decides, and every later winner joins the list.
void judge(RuleVerdict& verdict, int number, int winner, const std::vector<Reached>& reached, int index) {
    // Taking a text is final, but being beaten is not. If rule 2 loses "if" to rule 1 and a later
    // state has 2 as its lowest number, the verdict turns to kTakes and the example is replaced.
    if (verdict.kind == RuleVerdict::kTakes) return;
    if (number == winner) {
        verdict.kind = RuleVerdict::kTakes;
        verdict.example = reached_text(reached, index);
        return;
    }
    if (verdict.kind != RuleVerdict::kBeaten) {
        verdict.kind = RuleVerdict::kBeaten;
        verdict.winner = winner;
        verdict.example = reached_text(reached, index);
    }
    add_winner(verdict, winner, reached, index);
}

std::string takes_first(const RunRecord& record, int number, const std::string& text) {
    const RuleRecord* winner = record.rule_numbered(number);
    // A number with no rule in the record still gets a readable name, such as "rule 4".
    return (winner ? rule_name(*winner) : "rule " + std::to_string(number)) + " takes \"" + listing_text(text) +
           "\" first";
}

// How many winners hidden_reason spells out before it only counts the rest.
constexpr std::size_t kWinnersNamed = 3;

}  // namespace

// Gives whether such a place exists and the text that leads to it. The text is also empty when the
// place is the start state, so only the first value tells the cases apart.
std::pair<bool, std::string> lower_case_position(const std::string& pattern, const Dfa& own,
                                                 const RegDef_List& definitions, const Options& options) {
    // Only folding keeps the letters a to z from arriving, and only a pattern that begins with a
    // reference is examined.
    if (!options.no_case || pattern.empty() || pattern[0] != '{') return {false, ""};
    // Without classes to replace, the rule's automaton is deterministic and
    // has the master's labels already: it is looked at as it is.
    const std::vector<ClassMembers> classes = rule_classes(pattern, definitions);
    // Declared outside the condition because the reference below may be bound to it for the rest
    // of the function.
    Dfa resolved;
    if (!classes.empty()) resolved = resolved_automaton(own, classes, options);
    const Dfa& automaton = classes.empty() ? own : resolved;
    if (automaton.states.empty()) return {false, ""};
    if (only_lower_case(automaton.states[0])) return {true, ""};
    const std::vector<Reached> reached = reach(automaton, true);
    for (std::size_t i = 0; i < reached.size(); ++i)
        if (only_lower_case(automaton.states[reached[i].state]))
            return {true, reached_text(reached, static_cast<int>(i))};
    return {false, ""};
}

std::vector<RuleVerdict> rule_verdicts(const RunRecord& record, const Dfa& master, const Options& options) {
    const std::vector<RuleRecord>& rules = record.rules();
    std::vector<RuleVerdict> verdicts(rules.size());
    std::vector<int> index_of(rules.size() + 2, -1);  // rule number -> index in rules
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].number <= 0) continue;
        // Rule numbers may run past the count of rules: three rules give a size of 5, and a rule
        // numbered 5 stretches it to 6.
        if (static_cast<std::size_t>(rules[i].number) >= index_of.size()) index_of.resize(rules[i].number + 1, -1);
        index_of[rules[i].number] = static_cast<int>(i);
    }
    const std::vector<Reached> reached = reach(master, options.no_case);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const FinalMarks& marks = master.states[reached[i].state].final_state;
        // Each number is another rule's, so the order they come in is free.
        marks.for_each_newest_first([&](int number) {
            // A mark that belongs to no rule in the record is passed over here, though it can
            // still be the lowest and so the winner.
            if (number <= 0 || number >= static_cast<int>(index_of.size()) || index_of[number] < 0) return;
            // In a state that accepts 2 and 5, rule 2 takes the text and rule 5 is beaten by 2.
            judge(verdicts[index_of[number]], number, marks.lowest(), reached, static_cast<int>(i));
        });
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].number <= 0) continue;
        RuleVerdict& verdict = verdicts[i];
        verdict.accepts_empty = rules[i].accepts_empty;
        verdict.lower_position = rules[i].lower_position;
        verdict.lower_after = rules[i].lower_after;
        // Only rules that no reached state accepted go on; a verdict drawn from a real text is
        // kept.
        if (verdict.kind != RuleVerdict::kNoText) continue;
        // When both facts hold, the need for a lower-case letter is the reason given.
        if (verdict.lower_position) verdict.kind = RuleVerdict::kLowerCaseOnly;
        else if (verdict.accepts_empty) verdict.kind = RuleVerdict::kEmptyOnly;
    }
    return verdicts;
}

std::string verdict_reason(const RunRecord& record, const RuleVerdict& verdict) {
    switch (verdict.kind) {
        case RuleVerdict::kTakes:
            return "";
        case RuleVerdict::kBeaten:
            return takes_first(record, verdict.winner, verdict.example);
        case RuleVerdict::kEmptyOnly:
            return "it matches only the empty text, which is never a token";
        case RuleVerdict::kLowerCaseOnly:
            return "its texts need a letter a to z, and without -c the input's letters arrive as upper case";
        case RuleVerdict::kNoText:
            // Leaves the switch for the general sentence below it.
            break;
    }
    return "no text leads to it";
}

std::string hidden_reason(const RunRecord& record, const RuleVerdict& verdict) {
    // With fewer than two winners there is nothing to list, and the plain reason does.
    if (verdict.kind != RuleVerdict::kBeaten || verdict.winners.size() < 2) return verdict_reason(record, verdict);
    const std::size_t named = std::min(verdict.winners.size(), kWinnersNamed);
    std::string text;
    for (std::size_t i = 0; i < named; ++i) {
        // The "and" goes before the last named winner only if none are left over. Three winners
        // give "A, B, and C"; five give "A, B, C" here and ", and 2 more rules" below.
        if (i > 0) text += i + 1 == named && verdict.winners.size() == named ? ", and " : ", ";
        text += takes_first(record, verdict.winners[i].first, verdict.winners[i].second);
    }
    // Cannot wrap around, since named is at most the number of winners.
    const std::size_t more = verdict.winners.size() - named;
    if (more > 0) text += ", and " + std::to_string(more) + (more == 1 ? " more rule" : " more rules");
    return text;
}

}  // namespace morv
