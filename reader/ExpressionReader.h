// Reads the expression text of one definition into a TokenList.
// The token texts and the rewriting of "+", "?" and bracket classes are
// described in note [token list] in ExpressionReader.cpp. Errors go through
// RunState::report_error, with the read position as the column.
#pragma once

#include "base/RunState.h"
#include "base/Vocabulary.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

// Reads parse.text from run.column to its end and appends the whole
// expression, "LeftP" ... "RightP", to parse.tokens.
void read_expression(RunState& run, ParseContext& parse, const RegDef_List& defs);

// Append a new one-character token, or a new token of the given text.
void emit_char(ParseContext& parse, char c);
void emit_name(ParseContext& parse, const char* name);

}  // namespace morv
