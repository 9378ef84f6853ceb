// The warnings that the text of definition and rule lines gives, and those of
// the command line; see insight/Warnings.h.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/Vocabulary.h"
#include "insight/DefinitionText.h"
#include "insight/ListingText.h"
#include "insight/Warnings.h"

namespace morv {

namespace {

using Warnings = std::vector<Warning>;

std::string quoted(const std::string& text) { return "\"" + listing_text(text) + "\""; }

// The index counts from 0 within the line's text and the column from 1: with offset 0, index 4
// gives column 5.
Warning at(const SourcePlace& place, std::size_t index, const std::string& text) {
    return Warning{place.line, place.offset + static_cast<int>(index) + 1, text};
}

// Which definitions other definitions refer to (a rule gets a class
// definition's whole expression, another definition one of its characters).
std::vector<bool> referenced_by_definitions(const std::vector<DefinitionRecord>& definitions,
                                            const FirstDefinitions& first_definition) {
    std::vector<bool> referenced(definitions.size(), false);
    for (std::size_t k = 0; k < definitions.size(); ++k) {
        std::vector<std::string> names;
        read_expression_text(definitions[k].rest, nullptr, &names);
        for (const std::string& name : names) {
            // Just a definition further up counts: a name that resolves to the definition itself,
            // or to a later one, marks nothing. The test for a negative result covers names
            // without a definition.
            const int found = first_definition(name);
            if (found >= 0 && found < static_cast<int>(k)) referenced[found] = true;
        }
    }
    return referenced;
}

// Whether a bracket expression of some definition holds the character, as
// itself or as its escape: a class definition named like the character then
// replaces it there, which is a use.
bool in_some_bracket(const token::NamedCharacter& character, const std::vector<DefinitionRecord>& definitions) {
    for (const DefinitionRecord& definition : definitions) {
        std::vector<Bracket> brackets;
        read_expression_text(definition.rest, &brackets, nullptr);
        for (const Bracket& bracket : brackets) {
            // A bracket expression without an end has npos as its close; the minimum then makes
            // the scan stop at the end of the text.
            const std::size_t end = std::min(bracket.close, definition.rest.size());
            for (std::size_t i = bracket.open + 1; i < end; ++i) {
                const char c = definition.rest[i];
                // The increment steps over the escaped character, so it is compared as an escape
                // and not a second time as itself: in [\n] the n is held against character.escape,
                // not against character.code. An escape of 0 means that the character has none. A
                // backslash right before the end is compared as an ordinary character.
                if (c == '\\' && i + 1 < end) {
                    if (definition.rest[++i] == character.escape && character.escape != 0) return true;
                } else if (static_cast<unsigned char>(c) == character.code) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The argument first is the index of an earlier definition of the same name, or -1 when this one
// is the first. The tab and token text checks are independent of each other and of the last one,
// so one name can give up to three warnings.
void check_name(const DefinitionRecord& definition, int first, const RunRecord& record, bool used, Warnings& out) {
    const std::string& name = definition.word;
    const std::size_t tab = name.find('\t');
    if (tab != std::string::npos)
        out.push_back(at(definition.place, tab,
                         "definition name " + quoted(name) +
                             " holds a tab: only a blank ends the name, so the tab and what follows belong to it; "
                             "put a blank after the name"));
    if (token::is_token_text(name)) {
        // Null for a token text that names no single character; the remark about members of other
        // classes is then left out.
        const token::NamedCharacter* stands = token::named_character(name);
        const std::string among =
            stands ? " (the " + std::string(stands->words) + " members of other classes among them)" : "";
        out.push_back(at(definition.place, 0,
                         "definition name " + quoted(name) +
                             " is one of the format's own token texts: its class replaces every label of that name" +
                             among + "; choose another name"));
    }
    // A repeated definition gets this warning instead of the one about use, since references go to
    // the first definition anyway. For a first definition that no rule uses, a bracket expression
    // holding the character it is named after still counts as a use.
    if (first >= 0) {
        out.push_back(at(definition.place, 0,
                         "definition " + quoted(name) + " is defined again: references get the first definition, " +
                             "on line " + std::to_string(record.definitions()[first].place.line)));
    } else if (!used && !(token::named_character(name) &&
                          in_some_bracket(*token::named_character(name), record.definitions()))) {
        out.push_back(at(definition.place, 0,
                         "definition " + quoted(name) + " is used by no rule, directly or through other definitions"));
    }
}

// The bracket offsets count from the start of rest, so expression is added to place them in the
// line. For the name digit it is 5 + 1 = 6, and a dash at offset 2 of rest is reported in column 9
// when the line's offset is 0.
void check_expression(const DefinitionRecord& definition, bool referenced, Warnings& out) {
    const std::string& rest = definition.rest;
    const std::size_t expression = definition.word.size() + 1;  // where the rest starts in the line
    std::vector<Bracket> brackets;
    read_expression_text(rest, &brackets, nullptr);
    for (const Bracket& bracket : brackets)
        for (std::size_t dash : bracket.dash_to_bracket)
            out.push_back(at(definition.place, expression + dash,
                             "\"-]\" makes a range up to \"]\", and the bracket expression goes on; "
                             "write the \"-\" first for a minus, as in [-+]"));
    const std::size_t first = rest.find_first_not_of(' ');
    // The second warning concerns what other definitions receive, so a definition that none refers
    // to is passed over. Testing brackets for emptiness here is what allows front() below.
    if (!referenced || first == std::string::npos || rest[first] != '[' || brackets.empty()) return;
    const Bracket& leading = brackets.front();
    // Without this return, npos + 1 would wrap to 0 and the search below would start again at the
    // beginning of the text.
    if (leading.close == std::string::npos) return;
    // Trailing blanks don't count as more text. In [0-9]+ the bracket closes at 4, so more is 5,
    // the plus sign.
    const std::size_t more = rest.find_first_not_of(' ', leading.close + 1);
    if (more == std::string::npos) return;
    out.push_back(at(definition.place, expression + more,
                     "class definition " + quoted(definition.word) +
                         " goes on after its bracket expression: the definitions that use it get one character out "
                         "of all its members, while a rule {" +
                         definition.word + "} gets the whole expression; write it in parentheses for an expression"));
}

// A literal rule that a reader of other scanner generators takes for a pattern.
bool reads_as_pattern(const std::string& p) {
    // Searching from open + 2 asks for at least one character between the brackets: [a] is found,
    // [] is not. The first opening bracket is the one tried.
    const std::size_t open = p.find('[');
    if (open != std::string::npos && p.find(']', open + 2) != std::string::npos) return true;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // strchr also finds the terminating zero of its list, so the last test keeps a zero byte
        // in the pattern from counting as an operator. The loop bound guarantees that p[i + 1]
        // exists, and an empty pattern skips the loop.
        if ((p[i] == ')' || p[i] == ']') && std::strchr("*+?", p[i + 1]) && p[i + 1]) return true;
        if (p[i] == '\\' && std::isalpha(static_cast<unsigned char>(p[i + 1]))) return true;
    }
    // The length asks for at least one character between the quotes, so a pattern of two quotes
    // alone doesn't count.
    return p.size() >= 3 && p.front() == '"' && p.back() == '"';
}

void check_rule(const RuleRecord& rule, Warnings& out) {
    const std::string& p = rule.pattern;
    const std::size_t tab = p.find('\t');
    if (tab != std::string::npos)
        out.push_back(at(rule.place, tab,
                         "rule pattern " + quoted(p) +
                             " holds a tab: only a blank ends the pattern, so the tab and what follows belong to it "
                             "and the action is " +
                             quoted(rule.action) + "; put a blank after the pattern"));
    if (is_reference(p)) {
        const std::size_t close = p.find('}');
        // Nothing to report when the brace isn't closed or ends the pattern. A tab after the brace
        // has already been reported above, and a second warning would describe the same text. For
        // {digit}+ close is 7 - 1 = 6, so the warning points at column 8 when the offset is 0, and
        // the rule is {digit} alone.
        if (close == std::string::npos || close + 1 >= p.size() || p.find('\t', close) != std::string::npos) return;
        out.push_back(at(rule.place, close + 1,
                         "rule " + quoted(p) + ": the text after \"}\" (" + quoted(p.substr(close + 1)) +
                             ") is not part of the rule, which is " + quoted(p.substr(0, close + 1)) +
                             " alone; write a definition of the whole expression"));
    } else if (reads_as_pattern(p)) {
        out.push_back(at(rule.place, 0,
                         "literal rule " + quoted(p) +
                             " is matched as that text, character for character; for a pattern write a definition "
                             "and the rule {name}"));
    }
}

}  // namespace

// Collects by kind, first long lines, then definitions, then rules; print_warnings puts them into
// file order later. The lookup of first definitions is built once and shared by the checks.
std::vector<Warning> text_warnings(const RunRecord& record) {
    Warnings out;
    // The first piece fills columns 1 to 255, so column 256 is where the second piece begins.
    for (int line : record.long_lines())
        out.push_back(Warning{line, 256,
                              "line longer than 254 characters: it is read in pieces of 255, each taken as a line "
                              "of its own; split it"});
    const std::vector<DefinitionRecord>& definitions = record.definitions();
    const FirstDefinitions first_definition(definitions);
    // These answer different questions: used asks whether a rule gets to the definition, even
    // through others, while referenced asks whether another definition names it, used or not.
    const std::vector<bool> used = used_definitions(record, first_definition);
    const std::vector<bool> referenced = referenced_by_definitions(definitions, first_definition);
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        int first = first_definition(definitions[i].word);
        // The lookup gives a first definition its own index, which becomes -1 here. With the names
        // A, B, A the third gets 0 and is reported as a repeat of the first.
        check_name(definitions[i], first == static_cast<int>(i) ? -1 : first, record, used[i], out);
        check_expression(definitions[i], referenced[i], out);
    }
    for (const RuleRecord& rule : record.rules()) check_rule(rule, out);
    return out;
}

std::vector<Warning> option_warnings(const std::vector<std::string>& letter_options) {
    Warnings out;
    for (const std::string& option : letter_options) {
        if (option.size() <= 2) continue;
        std::string read = option.substr(0, 2);
        std::string rest = option.substr(2);
        // This letter takes a number, so the digits belong to what is read. For -s12 the whole
        // rest is a number and nothing is reported; for -s12x the warning says -s12 was read and x
        // was not.
        if (option[1] == 's') {
            char* end = nullptr;
            const long number = std::strtol(rest.c_str(), &end, 10);
            // strtol accepts leading white space and a sign as well, so the first character is
            // tested separately for a digit.
            if (*end == '\0' && std::isdigit(static_cast<unsigned char>(rest[0]))) continue;
            read += std::to_string(number);
            rest = end;
        }
        out.push_back(Warning{0, 0,
                              "option " + quoted(option) + " is read as " + quoted(read) + ": " + quoted(rest) +
                                  " is not read (a letter option is two characters; long options begin with "
                                  "\"--\")"});
    }
    return out;
}

// The flag as_errors changes just the word printed; acting on errors is left to the caller.
void print_warnings(std::FILE* out, const std::string& file, const std::vector<Warning>& warnings, bool as_errors) {
    // In the order of the file; the texts stay where they are.
    std::vector<const Warning*> ordered;
    ordered.reserve(warnings.size());
    for (const Warning& warning : warnings) ordered.push_back(&warning);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Warning* a, const Warning* b) {
        return a->line != b->line ? a->line < b->line : a->column < b->column;
    });
    const char* kind = as_errors ? "error" : "warning";
    for (const Warning* warning : ordered) {
        if (warning->line == 0) std::fprintf(out, "morv: %s: %s\n", kind, warning->text.c_str());
        else
            std::fprintf(out, "%s:%d:%d: %s: %s\n", file.c_str(), warning->line, warning->column, kind,
                         warning->text.c_str());
    }
    std::fflush(out);
}

// The number tells apart rules whose patterns are the same.
std::string rule_name(const RuleRecord& rule) {
    return "rule " + std::to_string(rule.number) + " " + quoted(rule.pattern);
}

}  // namespace morv
