/*
 * Builds one automaton out of all the rules. Each pattern becomes a token list, then a tree, then
 * an automaton of its own that is merged into master_, while the class names it uses collect in
 * used_classes_. finish takes the merged automaton, replaces those class names by their members,
 * merges again and writes the tables if asked. Definitions must therefore come before the rules
 * that name them, and finish after the last rule.
 */
#include "driver/RuleCompiler.h"

#include <cstring>
#include <functional>

#include "dfa/Merge.h"
#include "dfa/RuleDfa.h"
#include "dfa/Substitute.h"
#include "dfa/SymbolCode.h"
#include "dfa/TableWriter.h"
#include "driver/RunRecord.h"
#include "reader/AddDefinition.h"
#include "reader/ExpressionReader.h"
#include "retree/ReTree.h"

namespace morv {

namespace {

// The operators of a class definition's tokens, which are no members.
const char* const kOperatorNames[] = {"LeftP", "RightP", "OrP", "StarP", "ConP"};

bool is_operator(const String& token) {
    for (const char* name : kOperatorNames)
        if (token.equals(name)) return true;
    return false;
}

// A token that can be read as a class name: not one character (which stands
// for itself) and not one of the named characters.
bool may_name_class(const String& token) { return !stands_for_byte(token.text()); }

// Only the letters a to z change, so 'q' gives 'Q' while digits and bytes beyond ASCII pass
// through as they are.
char fold(char c, bool no_case) { return no_case && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

RuleCompiler::RuleCompiler(RunContext& context) : context_(context) {}

RuleCompiler::~RuleCompiler() = default;

void RuleCompiler::define(const std::string& word, const std::string& rest) {
    add_definition(context_.state, context_.parse, context_.definitions, word, rest);
}

// Only a leading "{" makes a reference: "{digit}x" looks up "digit", while "a{b}" is taken
// literally, braces included. False means the name is unknown, and then nothing is merged.
bool RuleCompiler::compile_rule(const std::string& pattern, int rule_number) {
    if (pattern.empty() || pattern[0] != '{') {
        merge_tree(*literal_tokens(pattern), rule_number);
        return true;
    }
    // The name runs to the first "}" or the end of the word; the rest is ignored.
    std::string name = pattern.substr(1, pattern.find('}', 1) - 1);
    const RegDef* definition = context_.definitions.lookup(name.c_str());
    if (!definition) {
        context_.state.report_error("Unknown name string - " + name);
        return false;
    }
    merge_tree(definition->tokens, rule_number);
    // The names are copied and kept once however many rules share a class, since finish
    // substitutes each class over the whole automaton.
    definition->class_names.for_each(
        [this](const String* class_name) { used_classes_.add_unique(std::make_unique<String>(*class_name)); });
    return true;
}

void RuleCompiler::merge_tree(const StringList& tokens, int rule_number) {
    std::unique_ptr<Dfa> rule;
    {
        // The inner block frees the tree before the merge, so the two need not be in memory
        // together.
        ReTree tree(context_.state, tokens);
        rule = build_rule_dfa(tree, rule_number);
    }
    // The record gets the rule's own automaton here, before its states are merged with those of
    // the other rules.
    if (context_.record) context_.record->rule_built(rule_number, *rule);
    master_.merge(*rule);
    RunState& run = context_.state;
    if (run.options.verbose) {
        run.say_text(std::string(static_cast<std::size_t>(master_.reachable_states()), '.'));
        run.say("\n");
    }
}

std::unique_ptr<StringList> RuleCompiler::literal_tokens(const std::string& pattern) {
    auto tokens = std::make_unique<StringList>();
    ParseContext& parse = context_.parse;
    StringList* saved = parse.tokens;
    // The emit functions append to parse.tokens, so it points at the new list for the length of
    // this method and is put back before the return. With no_case, "if" gives LeftP, I, F, RightP.
    parse.tokens = tokens.get();
    bool no_case = context_.state.options.no_case;
    emit_name(parse, "LeftP");
    for (char c : pattern) emit_char(parse, fold(c, no_case));
    emit_name(parse, "RightP");
    parse.tokens = saved;
    return tokens;
}

std::vector<LabelEntry> RuleCompiler::class_members(const RegDef& definition) const {
    std::vector<LabelEntry> members;
    // Explicit stack of token lists still being walked, so nesting depth
    // costs no recursion; a class already on the path is not entered again.
    std::vector<const RegDef*> path{&definition};
    // pending, index and path grow and shrink together: the last entry of each belongs to the list
    // being walked. Members come out in written order, so a class of a, SUB, b with SUB holding x
    // gives a, x, b.
    std::vector<std::vector<const String*>> pending(1);
    definition.tokens.for_each([&](const String* t) { pending.back().push_back(t); });
    std::vector<std::size_t> index{0};
    while (!pending.empty()) {
        if (index.back() == pending.back().size()) {
            pending.pop_back();
            index.pop_back();
            path.pop_back();
            continue;
        }
        // The index moves on before a nested class is entered, so the walk resumes after that name
        // when the nested list ends.
        const String* token = pending.back()[index.back()++];
        if (is_operator(*token) || token->equals("EpsiloN")) continue;
        const RegDef* nested = may_name_class(*token) ? context_.definitions.lookup(*token) : nullptr;
        bool on_path = false;
        for (const RegDef* d : path) on_path = on_path || d == nested;
        if (nested && nested->is_class && !on_path) {
            path.push_back(nested);
            pending.emplace_back();
            nested->tokens.for_each([&](const String* t) { pending.back().push_back(t); });
            index.push_back(0);
            continue;
        }
        // Reached by single characters, named characters and any name that is not entered as a
        // class; a member met twice is listed twice.
        members.push_back(LabelEntry{token->text(), 0});
    }
    return members;
}

void RuleCompiler::finish(const std::string& table_file) {
    RunState& run = context_.state;
    finished_ = master_.take();
    if (run.options.verbose) run.say("substitute\n");
    used_classes_.for_each([&](const String* class_name) {
        const RegDef* definition = context_.definitions.lookup(*class_name);
        if (!definition) {
            run.say("[MORV] Unknown character_class name.\n");
            // Leaves only the lambda: the remaining classes are still substituted.
            return;
        }
        substitute(class_name->text(), class_members(*definition), finished_);
    });
    if (run.options.verbose) run.say("Re organizing\n");
    // Runs after the substitution, so it works on transitions labelled with members, and the
    // tables below are written from its result.
    merge(run, finished_, nullptr);
    if (!table_file.empty()) writeTables(run, table_file, finished_);
}

}  // namespace morv
