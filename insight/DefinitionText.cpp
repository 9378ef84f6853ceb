/*
 * Walks expression texts character by character to recover their structure without building
 * automata. Two walkers share the same rules for escapes, brackets and braces: one collects
 * bracket positions and referenced names, the other hands each operand to a callback and leaves
 * references out. The search for used definitions starts from the rules' references and follows
 * the names found by the first walker, always towards earlier definitions. It looks names up in a
 * map from each name to its first definition, which must be built from the same record, because
 * its results serve as indexes.
 */
#include "insight/DefinitionText.h"

#include <cstring>

#include "base/Vocabulary.h"

namespace morv {

namespace {

// Returns the index after the closing "]", or the end of the text when there is none, and then
// close stays npos. In "[]a]" the first "]" is a member, so close is 3.
std::size_t read_bracket(const std::string& text, Bracket& bracket) {
    std::size_t i = bracket.open + 1;
    if (i < text.size()) i += text[i] == '\\' ? 2 : 1;  // the first member, even a "]"
    while (i < text.size()) {
        const char c = text[i];
        if (c == ']') {
            bracket.close = i;
            return i + 1;
        }
        // A "-" takes the next character as its upper bound, so this "]" does not close the
        // bracket, and the step of 2 below passes over it.
        if (c == '-' && i + 1 < text.size() && text[i + 1] == ']') bracket.dash_to_bracket.push_back(i);
        i += c == '-' || c == '\\' ? 2 : 1;
    }
    return text.size();
}

// The members of the bracket expression whose "[" is just before `at`, as
// reader/BracketClass.cpp writes them; returns where reading goes on.
class BracketMembers {
public:
    BracketMembers(const std::string& text, std::size_t at, const std::function<void(const std::string&)>& operand)
        : text_(text), at_(at), operand_(operand) {}

    // The first member is read before the loop looks for "]" or "-", so either of them stands for
    // itself in first place.
    std::size_t read() {
        member();
        for (;;) {
            const char c = peek();
            if (c == '\0') return at_;
            if (c == ']') return at_ + 1;
            if (c == '-') {
                ++at_;
                range();
            } else {
                member();
            }
        }
    }

private:
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    char next() { return at_ < text_.size() ? text_[at_++] : '\0'; }

    static char escaped_code(char letter) {
        const token::NamedCharacter* named = token::named_escape(letter);
        return named ? static_cast<char>(named->code) : letter;
    }

    // A NUL, which next() also gives at the end of the text, becomes an empty label.
    void plain(char c) { operand_(c == ' ' ? std::string(token::SpacE) : std::string(c ? 1 : 0, c)); }

    // last_ keeps the character's code for a range that may follow, while the callback gets its
    // label; for a named escape the two differ.
    void member() {
        char c = next();
        last_ = c;
        if (c != '\\') return plain(c);
        c = next();
        last_ = escaped_code(c);
        const token::NamedCharacter* named = token::named_escape(c);
        operand_(named ? std::string(named->name) : std::string(c ? 1 : 0, c));
    }

    // The lower bound was already reported by member(), so counting starts one above it: "a-c"
    // adds b and c. An upper bound below the lower one adds nothing.
    void range() {
        char bound = next();
        if (bound == '\\') bound = escaped_code(next());
        const int upper = static_cast<unsigned char>(bound);
        for (int k = static_cast<unsigned char>(last_) + 1; k <= upper; ++k) plain(static_cast<char>(k));
    }

    const std::string& text_;
    std::size_t at_;
    const std::function<void(const std::string&)>& operand_;
    char last_ = 0;
};

}  // namespace

// Either output may be null when the caller doesn't need it. Blanks inside braces are dropped, so
// "{ id }" gives "id".
void read_expression_text(const std::string& text, std::vector<Bracket>* brackets, std::vector<std::string>* names) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\') {
            i += 2;
        } else if (c == '[') {
            Bracket bracket;
            bracket.open = i;
            i = read_bracket(text, bracket);
            if (brackets) brackets->push_back(bracket);
        } else if (c == '{') {
            std::string name;
            for (++i; i < text.size() && text[i] != '}'; ++i)
                if (text[i] != ' ') name += text[i];
            if (names) names->push_back(name);
            ++i;
        } else {
            ++i;
        }
    }
}

// For "a\*{id}[x-z]+" the callback gets a, *, x, y and z.
void for_each_own_operand(const std::string& whole, const std::function<void(const std::string& operand)>& operand) {
    const std::string text = whole.substr(0, whole.find('\0'));  // the reader stops at a NUL
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i++];
        if (c == '\\') {
            if (i < text.size()) operand(std::string(1, text[i++]));
        } else if (c == '[') {
            i = BracketMembers(text, i, operand).read();
        } else if (c == '{') {
            const std::size_t close = text.find('}', i);
            // The strchr test would also match a NUL, as it finds the terminator of its list;
            // cutting the text at the first NUL rules that out.
            i = close == std::string::npos ? text.size() : close + 1;
        } else if (c != ' ' && !std::strchr("()|*+?", c)) {
            operand(std::string(1, c));
        }
    }
}

// Call it only when is_reference holds, since substr throws on an empty pattern. In "{id}" the
// brace is at 3, so two characters from index 1 are taken. Without a "}" the whole rest is the
// name.
std::string reference_name(const std::string& pattern) { return pattern.substr(1, pattern.find('}', 1) - 1); }

bool is_reference(const std::string& pattern) { return !pattern.empty() && pattern[0] == '{'; }

FirstDefinitions::FirstDefinitions(const std::vector<DefinitionRecord>& definitions) {
    first_.reserve(definitions.size());
    // emplace leaves an existing entry alone, so a repeated name keeps its lowest index.
    for (std::size_t i = 0; i < definitions.size(); ++i) first_.emplace(definitions[i].word, static_cast<int>(i));
}

int FirstDefinitions::operator()(const std::string& name) const {
    const auto found = first_.find(name);
    return found == first_.end() ? -1 : found->second;
}

// A definition is marked when it is put on the pending list, not when it is taken off, so each
// enters at most once and the loop ends.
std::vector<bool> used_definitions(const RunRecord& record, const FirstDefinitions& first_definition) {
    const std::vector<DefinitionRecord>& definitions = record.definitions();
    std::vector<bool> used(definitions.size(), false);
    std::vector<int> pending;
    for (const RuleRecord& rule : record.rules()) {
        if (!is_reference(rule.pattern)) continue;
        const int found = first_definition(reference_name(rule.pattern));
        if (found >= 0 && !used[found]) pending.push_back(found);
        if (found >= 0) used[found] = true;
    }
    while (!pending.empty()) {
        const int k = pending.back();
        pending.pop_back();
        std::vector<std::string> names;
        read_expression_text(definitions[k].rest, nullptr, &names);
        for (const std::string& name : names) {
            const int found = first_definition(name);
            if (found < 0 || found >= k || used[found]) continue;  // a later one is not found when read
            used[found] = true;
            pending.push_back(found);
        }
    }
    return used;
}

}  // namespace morv
