// The canonical text of a token list for tests and traces: the token texts
// in list order, joined by one blank.
#pragma once

#include <string>

#include "base/StringList.h"
#include "base/TokenList.h"

namespace morv {

std::string token_texts(const StringList& tokens);
std::string token_texts(const TokenList& tokens);

}  // namespace morv
