#include "compile/RuleCompiler.h"

#include <cstring>
#include <functional>
#include <string>

#include "base/LetterCase.h"
#include "base/Vocabulary.h"
#include "compile/RuleTree.h"
#include "compile/RunRecord.h"
#include "compile/StateLimit.h"
#include "dfa/AutomatonStage.h"
#include "reader/AddDefinition.h"
#include "reader/ExpressionReader.h"

namespace morv {

namespace {}  // namespace

// A named character ("SpacE", "HtaB", ...) is a label like a class name: a
// class of that name, defined before or after this one, stands in for it.
std::vector<LabelEntry> member_entries(const RegDef& definition, const RegDef_List& definitions) {
    std::vector<LabelEntry> entries;
    entries.reserve(definition.members.size());
    for (const std::string& member : definition.members) {
        const RegDef* named = token::named_character(member) ? definitions.lookup(member.c_str()) : nullptr;
        if (!named || !named->is_class || named == &definition) {
            entries.push_back(LabelEntry{member, 0});
            continue;
        }
        for (const std::string& stand_in : named->members) entries.push_back(LabelEntry{stand_in, 0});
    }
    return entries;
}

RuleCompiler::RuleCompiler(RunContext& context) : context_(context) {}

RuleCompiler::~RuleCompiler() = default;

void RuleCompiler::define(const std::string& word, const std::string& rest) {
    add_definition(context_.run, context_.parse, context_.definitions, word, rest);
}

bool RuleCompiler::compile_rule(const std::string& pattern, int rule_number) {
    if (pattern.empty() || pattern[0] != '{') {
        merge_literal(pattern, rule_number);
        return true;
    }
    // The name runs to the first "}" or the end of the word; the rest is ignored.
    std::string name = pattern.substr(1, pattern.find('}', 1) - 1);
    const RegDef* definition = context_.definitions.lookup(name.c_str());
    if (!definition) {
        context_.run.report_error("Unknown name string - " + name);
        return false;
    }
    merge_tree(definition->tokens, rule_number, definition);
    definition->class_names.for_each(
        [this](const String* class_name) { used_classes_.add_unique(std::make_unique<String>(*class_name)); });
    return true;
}

// Rules that name one definition get one automaton but for the rule number
// in its final marks, so the second and later take a copy of the first with
// their own number. Only a build that printed nothing is kept, and none under
// -k, where each rule's build writes the trace file.
std::unique_ptr<Dfa> RuleCompiler::rule_dfa(const TokenList& tokens, int rule_number, const RegDef* definition) {
    if (definition) {
        auto found = built_.find(definition);
        if (found != built_.end()) {
            auto copy = std::make_unique<Dfa>(*found->second);
            for (DState& state : copy->states)
                if (!state.final_state.empty()) {
                    state.final_state = FinalMarks();
                    state.final_state.add(rule_number);
                }
            return copy;
        }
    }
    std::unique_ptr<ReTree> tree = build_rule_tree(context_.run, tokens);
    std::unique_ptr<Dfa> rule = build_rule_dfa(*tree, rule_number);
    if (definition && tree->quiet() && !context_.run.options.keep_tmp)
        built_.emplace(definition, std::make_unique<Dfa>(*rule));
    return rule;
}

// A literal's automaton is a chain, made without its tree unless -k wants
// the tree's trace file.
void RuleCompiler::merge_literal(const std::string& pattern, int rule_number) {
    const RunState& run = context_.run;
    std::string text = pattern;
    for (char& c : text) c = fold_letter(c, run.options.no_case);
    if (is_chain_literal(text) && !(run.writes_files && run.options.keep_tmp))
        merge_rule(build_literal_dfa(text, rule_number), rule_number);
    else merge_tree(*literal_tokens(pattern), rule_number);
}

void RuleCompiler::merge_tree(const TokenList& tokens, int rule_number, const RegDef* definition) {
    merge_rule(rule_dfa(tokens, rule_number, definition), rule_number);
}

void RuleCompiler::merge_rule(std::unique_ptr<Dfa> rule, int rule_number) {
    if (context_.record) context_.record->rule_built(rule_number, *rule, context_.definitions);
    master_.merge(*rule);
    if (context_.record) context_.record->rule_merged(master_.progress_count());
    check_state_limit(context_, master_.progress_count(), rule_number);
    RunState& run = context_.run;
    if (run.options.verbose) {
        run.say_text(std::string(static_cast<std::size_t>(master_.progress_count()), '.'));
        run.say("\n");
    }
}

std::unique_ptr<TokenList> RuleCompiler::literal_tokens(const std::string& pattern) {
    auto tokens = std::make_unique<TokenList>();
    ParseContext& parse = context_.parse;
    TokenList* saved = parse.tokens;
    parse.tokens = tokens.get();
    bool no_case = context_.run.options.no_case;
    emit_name(parse, token::LeftP);
    for (char c : pattern) emit_char(parse, fold_letter(c, no_case));
    emit_name(parse, token::RightP);
    parse.tokens = saved;
    return tokens;
}

std::unique_ptr<AtomicOutput> RuleCompiler::finish(const std::string& table_file) {
    RunState& run = context_.run;
    finished_ = master_.take();
    if (run.options.verbose) run.say("substitute\n");
    std::vector<ClassMembers> classes;
    used_classes_.for_each([&](const String* class_name) {
        const RegDef* definition = context_.definitions.lookup(*class_name);
        if (!definition) {
            run.say("[MORV] Unknown character_class name.\n");
            run.count_error();
            return;
        }
        classes.push_back(ClassMembers{class_name->text(), member_entries(*definition, context_.definitions)});
    });
    substitute_all(classes, finished_);
    if (run.options.verbose) run.say("Re organizing\n");
    if (!reorganise(run, finished_, run.options.max_states)) state_limit_passed_while_finishing(context_);
    check_state_limit(context_, finished_.Total_dfa, 0);
    if (table_file.empty()) return nullptr;  // a run that writes no file
    return writeTables(run, table_file, finished_);
}

}  // namespace morv
