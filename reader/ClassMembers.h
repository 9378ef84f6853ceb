// The members of a class definition, found once when the class is read: the
// labels its transitions stand for after the class substitution. They are
// kept with the definition (RegDef::members).
#pragma once

#include <string>
#include <vector>

#include "base/StringList.h"
#include "reader/RegDef.h"

namespace morv {

// The operands of tokens in order, leaving out the operators and "EpsiloN";
// an operand naming a class of defs (not one that stands for a byte) gives
// that class's own members instead.
std::vector<std::string> class_members(const TokenList& tokens, const RegDef_List& defs);

}  // namespace morv
