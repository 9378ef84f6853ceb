#include "retree/Precedence.h"

namespace morv {
namespace {

// ORDER TOKEN KIND
constexpr const char* kOperatorNames[] = {"I_REM", "StarP", "OrP", "ConP", "LeftP", "RightP"};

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

TokenKind token_kind(const String& text) {
    for (int i = 0; i < 6; ++i)
        if (text.equals(kOperatorNames[i])) return static_cast<TokenKind>(i + 1);
    return TokenKind::operand;
}

Relation relation(TokenKind top, TokenKind incoming) {
    return kRelations[static_cast<int>(top) - 1][static_cast<int>(incoming) - 1];
}

}  // namespace morv
