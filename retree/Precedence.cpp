#include "retree/Precedence.h"

#include "base/Vocabulary.h"

namespace morv {
namespace {

constexpr Relation R = Relation::reduce;
constexpr Relation S = Relation::shift;
constexpr Relation M = Relation::match;
constexpr Relation E = Relation::error;

// ORDER TOKEN KIND. Closure binds tightest, then concatenation, then
// alternation; the binary operators group from the left. The I_REM/I_REM
// cell is never consulted: the parse is complete before it would be.
constexpr Relation kRelations[7][7] = {
    // incoming: I_REM StarP OrP ConP LeftP RightP operand
    /* I_REM   */ {E, S, S, S, S, E, S},
    /* StarP   */ {R, R, R, R, R, R, S},
    /* OrP     */ {R, S, R, S, S, R, S},
    /* ConP    */ {R, S, R, R, S, R, S},
    /* LeftP   */ {E, S, S, S, S, M, S},
    /* RightP  */ {R, R, R, R, E, R, E},
    /* operand */ {R, R, R, R, E, R, R},
};

}  // namespace

// ORDER TOKEN KIND: token::kOperators lists the operators by kind.
TokenKind token_kind(const String& text) {
    int index = token::operator_index(text.text());
    return index < 0 ? TokenKind::operand : static_cast<TokenKind>(index + 1);
}

Relation relation(TokenKind top, TokenKind incoming) {
    return kRelations[static_cast<int>(top) - 1][static_cast<int>(incoming) - 1];
}

}  // namespace morv
