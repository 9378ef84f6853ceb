#include "reader/AddDefinition.h"

#include <memory>

#include "reader/ClassMembers.h"
#include "reader/ExpressionReader.h"

namespace morv {

namespace {

// A definition whose expression starts with "[" (after blanks) is a class,
// even when more items follow the bracket expression.
int starts_with_bracket(const std::string& rest) {
    std::size_t start = rest.find_first_not_of(' ');
    return start != std::string::npos && rest[start] == '[' ? 1 : 0;
}

// Points the context at the lists being filled and detaches them again on
// the way out, also when an error ends the run in the middle.
class ReadingInto {
public:
    ReadingInto(ParseContext& parse, RegDef& definition) : parse_(parse) {
        parse_.tokens = &definition.tokens;
        parse_.class_names = &definition.class_names;
    }
    ~ReadingInto() {
        parse_.tokens = nullptr;
        parse_.class_names = nullptr;
    }
    ReadingInto(const ReadingInto&) = delete;
    ReadingInto& operator=(const ReadingInto&) = delete;

private:
    ParseContext& parse_;
};

}  // namespace

void add_definition(RunState& run, ParseContext& parse, RegDef_List& defs, const std::string& first_word,
                    const std::string& rest) {
    auto definition = std::make_unique<RegDef>(first_word.c_str(), starts_with_bracket(rest));
    parse.text = rest;
    run.column = 0;
    {
        // Read straight into the new definition's lists; it joins the list
        // only afterwards, so it cannot refer to itself.
        ReadingInto reading(parse, *definition);
        read_expression(run, parse, defs);
    }
    if (definition->tokens.length() > kLongestExpression) {
        run.say("[MORV] Error: expression of %s is longer than %zu tokens at line %d\n", first_word.c_str(),
                kLongestExpression, run.line_number);
        run.fatal(2);
    }
    if (definition->is_class) definition->members = class_members(definition->tokens, defs);
    defs.append(std::move(definition));
}

}  // namespace morv
