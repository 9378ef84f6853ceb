// The postfix operators after an item or a group. "*" becomes "StarP";
// "+" and "?" are rewritten at once, so neither reaches the token list.
// The operand is what was appended between the marks `first` and `last`.
#pragma once

#include "base/RunState.h"
#include "base/String.h"
#include "reader/ParseContext.h"

namespace morv {

// Takes at most one of "*", "+", "?" if it is the next non-blank character.
void read_postfix(RunState& run, ParseContext& parse, TokenList::Mark first, TokenList::Mark last);

}  // namespace morv
