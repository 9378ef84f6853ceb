// A class definition named like one character (or like a character name
// such as "HtaB") is a label of that name: where the class is substituted,
// the character written in a literal rule or in another definition is
// replaced by the class as well. The warning names each rule and
// definition where that happens.
#include <algorithm>
#include <cctype>

#include "base/LetterCase.h"
#include "base/Vocabulary.h"
#include "insight/DefinitionText.h"
#include "insight/ListingText.h"
#include "insight/Warnings.h"
#include "reader/RegDef.h"

namespace morv {

namespace {

// The class names the substitution replaces, in the order it takes them:
// those of the definitions the built rules name.
std::vector<std::string> substituted_classes(const RunRecord& record, const RegDef_List& definitions) {
    std::vector<std::string> order;
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0 || !is_reference(rule.pattern)) continue;
        const RegDef* definition = definitions.lookup(reference_name(rule.pattern).c_str());
        if (!definition) continue;
        definition->class_names.for_each([&](const String* name) {
            if (std::find(order.begin(), order.end(), name->text()) == order.end()) order.push_back(name->text());
        });
    }
    return order;
}

bool writes_operand(const std::string& text, const std::string& label) {
    bool found = false;
    for_each_own_operand(text, [&](const std::string& operand) { found = found || operand == label; });
    return found;
}

std::string what_it_replaces(const std::string& name) {
    if (const token::NamedCharacter* named = token::named_character(name)) return "the " + std::string(named->words);
    const bool letter = std::isalpha(static_cast<unsigned char>(name[0])) != 0;
    return (letter ? "the letter " : "the character ") + listing_text(name);
}

class ClassLetterCheck {
public:
    ClassLetterCheck(const RunRecord& record, const RegDef_List& definitions, bool no_case)
        : record_(record),
          definitions_(definitions),
          no_case_(no_case),
          first_(record.definitions()),
          used_(used_definitions(record, first_)),
          order_(substituted_classes(record, definitions)) {}

    // The rules and definitions where the class of that name replaces the
    // character, as "name (line N)", rules first.
    std::vector<std::string> changed_by(const std::string& name) const {
        std::vector<std::string> places;
        const int at = position(name);
        if (at >= 0 && name.size() == 1)
            for (const RuleRecord& rule : record_.rules())
                if (rule.number > 0 && !is_reference(rule.pattern) &&
                    folded(rule.pattern).find(name) != std::string::npos)
                    places.push_back(listing_text(rule.pattern) + " (line " + std::to_string(rule.place.line) + ")");
        const std::vector<DefinitionRecord>& records = record_.definitions();
        for (std::size_t k = 0; k < records.size(); ++k) {
            if (!used_[k] || first_(records[k].word) != static_cast<int>(k) || records[k].word == name) continue;
            if (changes(definitions_.lookup(records[k].word.c_str()), at, name) &&
                writes_operand(records[k].rest, name))
                places.push_back(listing_text(records[k].word) + " (line " + std::to_string(records[k].place.line) +
                                 ")");
        }
        return places;
    }

private:
    // Where the substitution takes the class, or -1 when it does not.
    int position(const std::string& name) const {
        const auto found = std::find(order_.begin(), order_.end(), name);
        return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
    }

    std::string folded(std::string pattern) const {
        for (char& c : pattern) c = fold_letter(c, no_case_);
        return pattern;
    }

    bool named_by_built_rule(const std::string& word) const {
        for (const RuleRecord& rule : record_.rules())
            if (rule.number > 0 && is_reference(rule.pattern) && reference_name(rule.pattern) == word) return true;
        return false;
    }

    // Whether a label of the name that the definition writes reaches the
    // substitution of the class `at` (-1: not substituted).
    bool changes(const RegDef* definition, int at, const std::string& name) const {
        if (!definition) return false;
        if (!definition->is_class) return at >= 0;  // its labels stand in the automata of the rules using it
        if (at >= 0 && named_by_built_rule(definition->name.text())) return true;  // the rule's own labels
        // A class's members: a character name is replaced by the class of
        // that name when the members are taken; a member that names a
        // class taken later, by that class.
        const int own = position(definition->name.text());
        if (own < 0) return false;
        return token::named_character(name) ? true : at > own;
    }

    const RunRecord& record_;
    const RegDef_List& definitions_;
    bool no_case_;
    FirstDefinitions first_;
    std::vector<bool> used_;
    std::vector<std::string> order_;
};

std::string joined(const std::vector<std::string>& places) {
    std::string text;
    for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
    return text;
}

}  // namespace

std::vector<Warning> class_letter_warnings(const RunRecord& record, const RegDef_List& definitions, bool no_case) {
    std::vector<Warning> out;
    const ClassLetterCheck check(record, definitions, no_case);
    const FirstDefinitions first(record.definitions());
    for (std::size_t k = 0; k < record.definitions().size(); ++k) {
        const DefinitionRecord& line = record.definitions()[k];
        const RegDef* definition = definitions.lookup(line.word.c_str());
        if (first(line.word) != static_cast<int>(k) || !definition || !definition->is_class ||
            !token::stands_for_byte(line.word))
            continue;
        const std::vector<std::string> places = check.changed_by(line.word);
        if (places.empty()) continue;
        out.push_back(Warning{line.place.line, line.place.offset + 1,
                              "class definition \"" + listing_text(line.word) + "\" also stands for " +
                                  what_it_replaces(line.word) + " in " + joined(places)});
    }
    return out;
}

}  // namespace morv
