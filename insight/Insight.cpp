#include "insight/Insight.h"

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
    const std::string name = rule.pattern.substr(1, rule.pattern.find('}', 1) - 1);
    if (const RegDef* definition = definitions.lookup(name.c_str()))
        definition->class_names.for_each([&](const String* class_name) { names.push_back(class_name->text()); });
    return names;
}

}  // namespace

bool looks_only(const Options& options) { return options.try_mode || options.examples; }

Insight::Insight(RunContext& context, const RuleCompiler& compiler, const std::string& specification,
                 const std::vector<std::string>& letter_options)
    : context_(context), compiler_(compiler), record_(*context.record), specification_(specification) {
    const Options& options = context.run.options;
    if (!options.no_warnings || options.examples) verdicts_ = rule_verdicts(record_, compiler.master(), options);
    if (options.no_warnings) return;
    warnings_ = option_warnings(letter_options);
    for (Warning& w : text_warnings(record_)) warnings_.push_back(std::move(w));
    for (Warning& w : automaton_warnings(record_, verdicts_)) warnings_.push_back(std::move(w));
    if (options.graph_rule != 0 && options.graph_file.empty())
        warnings_.push_back(Warning{0, 0, "--graph-rule draws nothing without --graph FILE"});
    if (options.warnings_as_errors && !warnings_.empty()) context.run.raise_status(2);
}

void Insight::print_warnings() const {
    std::fflush(context_.run.messages());  // after the run's own messages, also where both streams meet
    morv::print_warnings(stderr, specification_, warnings_, context_.run.options.warnings_as_errors);
}

void Insight::write_graph() const {
    RunState& run = context_.run;
    const Options& options = run.options;
    if (options.graph_file.empty()) return;
    const Dfa* automaton = &compiler_.master();
    std::vector<std::string> class_names;
    if (options.graph_rule != 0) {
        const RuleRecord* rule = record_.rule_numbered(options.graph_rule);
        if (!rule || !record_.graph_automaton()) {
            std::fprintf(stderr, "morv: error: --graph-rule %d: there is no rule %d; %s is not written\n",
                         options.graph_rule, options.graph_rule, options.graph_file.c_str());
            run.raise_status(2);
            return;
        }
        automaton = record_.graph_automaton();
        class_names = classes_of(*rule, context_.definitions);
    }
    if (!write_dot_graph(options.graph_file, *automaton, record_, options.no_case, class_names)) {
        run.say("[MORV] Error: Open file %s error.\n", options.graph_file.c_str());
        run.raise_status(2);
    }
}

void Insight::look() const {
    RunState& run = context_.run;
    if (run.exit_status() != 0) return;
    if (run.options.examples) print_rule_examples(stdout, record_, verdicts_);
    if (run.options.try_mode) {
        std::fflush(run.messages());
        run.raise_status(
            try_scan(run.options.try_input, compiler_.master(), record_, run.options.no_case, stdout, stderr));
    }
}

}  // namespace morv
