// The token kinds of the expression parser and its relation table: for the
// token on top of the operator stack and the incoming token, whether to
// shift, reduce, match a parenthesis or report an error in operators.
// ORDER TOKEN KIND: the kinds' numbers select the table's rows and columns,
// and token::kOperators (base/Vocabulary.h) lists the operators' texts by kind.
#pragma once

#include "base/String.h"

namespace morv {

enum class TokenKind {
    sentinel = 1,       // "I_REM": end of the working sequence, bottom of the stack
    star = 2,           // "StarP"
    alternation = 3,    // "OrP"
    concatenation = 4,  // "ConP"
    left_paren = 5,     // "LeftP"
    right_paren = 6,    // "RightP"
    operand = 7,        // every other text, "R_REM" and "EpsiloN" included
};

enum class Relation { reduce = 1, shift = 2, match = 3, error = 4 };

// Operator names are compared exactly; any other text is an operand.
TokenKind token_kind(const String& text);

Relation relation(TokenKind top, TokenKind incoming);

}  // namespace morv
