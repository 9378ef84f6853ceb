/*
 * Both overloads share one template that needs only for_each. A flag, not out.empty(), decides on
 * the separator, so an empty first text still gets one.
 */
#include "reader/TokenText.h"

namespace morv {

namespace {

template <class Tokens>
std::string texts_of(const Tokens& tokens) {
    std::string out;
    bool first = true;
    tokens.for_each([&](const String* token) {
        if (!first) out += ' ';
        first = false;
        out += token->text();
    });
    return out;
}

}  // namespace

std::string token_texts(const StringList& tokens) { return texts_of(tokens); }

std::string token_texts(const TokenList& tokens) { return texts_of(tokens); }

}  // namespace morv
