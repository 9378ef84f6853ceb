// The C code of a flex file (actions, %{ %} blocks, user code) made to work
// with MORV's scanner: flex's names become MORV's (yytext TRANSIT, yyleng
// TRANSIT_LENGTH, yylineno LINE, ECHO a write of the token to standard
// output), what MORV cannot do is refused, and what works differently gets
// a note. String and character literals and comments are left as they are.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "flexspec/Refusal.h"

namespace morv::flex {

// What the code was seen to use, gathered over the whole file.
struct CodeFacts {
    bool returns_value = false;  // an action returns a value: a token code
    bool uses_names = false;     // TRANSIT, TRANSIT_LENGTH or LINE
    bool mentions_yylex = false;
    bool echoes = false;          // ECHO: the code needs <stdio.h>
    bool defines_main = false;    // user code: a main function
    std::set<std::string> noted;  // names already given their note
};

// code starts at place. one_line: an action, written on one line (line feeds
// become blanks, // comments become /* */ comments; a preprocessor line is
// refused). Otherwise the lines stay as they are.
std::string convert_code(const std::string& code, Place place, bool one_line, CodeFacts& facts,
                         std::vector<Note>& notes);

}  // namespace morv::flex
