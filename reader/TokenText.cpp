#include "reader/TokenText.h"

namespace morv {

std::string token_texts(const StringList& tokens) {
    std::string out;
    bool first = true;
    tokens.for_each([&](const String* token) {
        if (!first) out += ' ';
        first = false;
        out += token->text();
    });
    return out;
}

}  // namespace morv
