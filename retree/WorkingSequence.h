// The working sequence of one pattern, the parser's input: "LeftP", the
// pattern's tokens with every implicit concatenation made an explicit "ConP",
// "RightP", "ConP", "R_REM" and the sentinel "I_REM". Each token holds its own
// copy of the text, so the caller's token list is never touched.
#pragma once

#include <string>
#include <vector>

#include "base/String.h"
#include "base/StringList.h"
#include "base/TokenList.h"
#include "retree/Precedence.h"

namespace morv {

struct Token {
    Token(const String& token_text, TokenKind token_kind) : text(token_text), kind(token_kind) {}
    explicit Token(const String& token_text) : Token(token_text, token_kind(token_text)) {}
    explicit Token(const char* token_text) : Token(String(token_text)) {}

    String text;
    TokenKind kind;
};

std::vector<Token> working_sequence(const StringList& tokens);
std::vector<Token> working_sequence(const TokenList& tokens);

// The trace file's text: every token followed by a blank, except the final
// "I_REM", which is followed by nothing.
std::string trace_text(const std::vector<Token>& sequence);

}  // namespace morv
