// The expression reader's working record, set up afresh for each definition:
// the text being read, the last class member taken (lower bound of a range),
// the name of the reference being read, and the lists tokens are appended to.
// The read position is RunState::column; the context owns neither list.
#pragma once

#include <string>

#include "base/StringList.h"
#include "base/TokenList.h"

namespace morv {

struct ParseContext {
    std::string text;                   // the expression text; it ends at its first NUL
    char last_member = 0;               // the character the last class member stands for
    std::string name_buffer;            // the name of the reference being read
    TokenList* tokens = nullptr;        // the current TokenList
    StringList* class_names = nullptr;  // names of the classes it uses
};

}  // namespace morv
