// Definition and rule texts read again as the expression reader reads them,
// for the warnings: the bracket expressions of an expression text, the names
// it refers to, the operands it writes itself, and which definitions the
// rules reach.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "compile/RunRecord.h"

namespace morv {

// One bracket expression of an expression text: where it closes (npos: it
// does not) and every "-" whose upper bound is the "]".
struct Bracket {
    std::size_t open = 0;
    std::size_t close = std::string::npos;
    std::vector<std::size_t> dash_to_bracket;
};

// The bracket expressions and the names referred to in braces, outside brackets.
void read_expression_text(const std::string& text, std::vector<Bracket>* brackets, std::vector<std::string>* names);

// Each operand the expression text writes itself, in text order: its
// characters and bracket members as labels (a blank member as "SpacE", an
// escape such as "\t" in brackets as its character's name, every member of
// a range), but nothing of the definitions it refers to. The characters
// ( ) | * + ? outside brackets count as operators.
void for_each_own_operand(const std::string& text, const std::function<void(const std::string& operand)>& operand);

// The name in a rule pattern written as a reference ("{name}..."), and whether it is one.
std::string reference_name(const std::string& pattern);
bool is_reference(const std::string& pattern);

// The first definition of each name, found in one pass over the definitions.
class FirstDefinitions {
public:
    explicit FirstDefinitions(const std::vector<DefinitionRecord>& definitions);
    // The first definition of that name, or -1.
    int operator()(const std::string& name) const;

private:
    std::unordered_map<std::string, int> first_;
};

// Which definitions a rule uses, directly or through other definitions.
std::vector<bool> used_definitions(const RunRecord& record, const FirstDefinitions& first_definition);

}  // namespace morv
