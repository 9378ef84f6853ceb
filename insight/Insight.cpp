/*
 * Gathers what can be said about a compiled specification and hands it out tool by tool. The
 * constructor does the judging once, filling the verdicts and the warnings; the other methods only
 * read them, the record and the compiler's master automaton. Results reach the driver through the
 * run's exit status as well as through output. check_graph_rule has to come before graph_text,
 * which uses the chosen rule and its automaton without testing them.
 */
#include "insight/Insight.h"

#include <algorithm>
#include <cstdio>

#include "insight/DotGraph.h"
#include "insight/RuleExamples.h"
#include "insight/TryScan.h"

namespace morv {

namespace {

// The class names that label a rule's own automaton: those its definition uses.
std::vector<std::string> classes_of(const RuleRecord& rule, const RegDef_List& definitions) {
    std::vector<std::string> names;
    if (rule.pattern.empty() || rule.pattern[0] != '{') return names;
    // For the pattern {id} the brace is found at 3, so two characters from position 1 are taken:
    // id.
    const std::string name = rule.pattern.substr(1, rule.pattern.find('}', 1) - 1);
    if (const RegDef* definition = definitions.lookup(name.c_str()))
        definition->class_names.for_each([&](const String* class_name) { names.push_back(class_name->text()); });
    return names;
}

// Whether every member of the class is one of the letters a to z, which
// the scanner never sees under default folding.
bool lower_case_only(const std::string& class_name, const RegDef_List& definitions) {
    const RegDef* definition = definitions.lookup(class_name.c_str());
    // Without this test a class with no members would pass the loop below and count as lower case.
    if (!definition || definition->members.empty()) return false;
    for (const std::string& member : definition->members)
        if (member.size() != 1 || member[0] < 'a' || member[0] > 'z') return false;
    return true;
}

}  // namespace

bool looks_only(const Options& options) { return options.try_mode || options.examples; }

Insight::Insight(RunContext& context, const RuleCompiler& compiler, const std::string& specification,
                 const std::vector<std::string>& letter_options)
    : context_(context), compiler_(compiler), record_(*context.record), specification_(specification) {
    const Options& options = context.run.options;
    // Examples need the verdicts even when warnings are off. With neither wanted they stay empty,
    // and the walk over the automaton is saved.
    if (!options.no_warnings || options.examples) verdicts_ = rule_verdicts(record_, compiler.master(), options);
    if (options.no_warnings) return;
    warnings_ = option_warnings(letter_options);
    for (Warning& w : text_warnings(record_)) warnings_.push_back(std::move(w));
    for (Warning& w : class_letter_warnings(record_, context.definitions, options.no_case))
        warnings_.push_back(std::move(w));
    for (Warning& w : automaton_warnings(record_, verdicts_)) warnings_.push_back(std::move(w));
    // Raised already here, so a later look() finds a failed run and lists nothing.
    if (options.warnings_as_errors && !warnings_.empty()) context.run.raise_status(2);
}

void Insight::print_warnings() const {
    std::fflush(context_.run.messages());  // after the run's own messages, also where both streams meet
    // The qualified name is needed: inside the class print_warnings alone would find this method,
    // not the free function.
    morv::print_warnings(context_.run.errors(), specification_, warnings_, context_.run.options.warnings_as_errors);
}

void Insight::check_graph_rule() const {
    const int number = context_.run.options.graph_rule;
    // Zero means that no single rule was asked for. Otherwise both the rule and its kept automaton
    // must exist.
    if (number == 0 || (record_.rule_numbered(number) && record_.graph_automaton())) return;
    int rules = 0;
    // The highest number in the record is the upper end of the range in the message: with rules 1
    // to 3, asking for 7 prints "from 1 to 3, not 7".
    for (const RuleRecord& rule : record_.rules()) rules = std::max(rules, rule.number);
    context_.run.say("[MORV] Error: --graph-rule needs a rule number from 1 to %d, not %d\n", rules, number);
    context_.run.fatal(1);
}

std::optional<std::string> Insight::graph_text() const {
    const Options& options = context_.run.options;
    if (options.graph_file.empty()) return std::nullopt;
    // The whole master is drawn with no class names, while a rule's own automaton below still
    // carries them as labels.
    if (options.graph_rule == 0) return dot_graph_text(compiler_.master(), record_, options.no_case);
    const RuleRecord* rule = record_.rule_numbered(options.graph_rule);
    GraphClasses classes;
    classes.names = classes_of(*rule, context_.definitions);
    for (const std::string& name : classes.names)
        if (lower_case_only(name, context_.definitions)) classes.lower_case_only.push_back(name);
    return dot_graph_text(*record_.graph_automaton(), record_, options.no_case, classes);
}

void Insight::look() const {
    RunState& run = context_.run;
    if (run.exit_status() != 0) return;
    if (run.options.examples) print_rule_examples(stdout, record_, verdicts_);
    if (run.options.try_mode) {
        std::fflush(run.messages());
        // The outcome of the trial scan becomes part of the run's exit status.
        run.raise_status(
            try_scan(run.options.try_input, compiler_.master(), record_, run.options.no_case, stdout, run.errors()));
    }
}

}  // namespace morv
