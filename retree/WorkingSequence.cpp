#include "retree/WorkingSequence.h"

#include "base/Vocabulary.h"

namespace morv {
namespace {

bool ends_operand(TokenKind kind) { return kind == TokenKind::operand || kind == TokenKind::right_paren; }

bool starts_operand(TokenKind kind) { return kind == TokenKind::operand || kind == TokenKind::left_paren; }

template <class Tokens>
std::vector<Token> sequence_of(const Tokens& tokens, std::size_t count) {
    std::vector<Token> sequence;
    // At most one "ConP" before each token, plus "LeftP" and the four behind.
    sequence.reserve(2 * count + 6);

    // prev skips "StarP", so "a StarP b" still becomes "a StarP ConP b".
    // Explicit "ConP" tokens become prev themselves and so cause no second one.
    TokenKind prev = TokenKind::left_paren;
    auto add = [&](const String& text) {
        TokenKind cur = token_kind(text);
        if (ends_operand(prev) && starts_operand(cur)) sequence.emplace_back(token::ConP);
        if (cur != TokenKind::star) prev = cur;
        sequence.emplace_back(text, cur);
    };
    add(String(token::LeftP));
    tokens.for_each([&](const String* text) { add(*text); });

    for (const char* text : {token::RightP, token::ConP, token::R_REM, token::I_REM}) sequence.emplace_back(text);
    return sequence;
}

}  // namespace

std::vector<Token> working_sequence(const StringList& tokens) {
    return sequence_of(tokens, static_cast<std::size_t>(tokens.size()));
}

std::vector<Token> working_sequence(const TokenList& tokens) { return sequence_of(tokens, tokens.length()); }

std::string trace_text(const std::vector<Token>& sequence) {
    std::string text;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        text += sequence[i].text.text();
        if (i + 1 < sequence.size()) text += ' ';
    }
    return text;
}

}  // namespace morv
