// flexspec/: the converter from flex's specification format to MORV's, for
// morv-flex. It reads a flex file (definitions, rules, user code), writes a
// MORV specification that matches the same tokens with the same rule
// numbers and the same longest-match priority, and tells the morv options
// that give the flex meaning. It includes only base/.
//
// The road: the sections are read (Converter.cpp), %option lines
// (OptionLine), each pattern is parsed into a Pattern (PatternParser,
// ClassParser, Escape, Utf8Ranges), written as MORV definitions
// (MorvWriter), and the C code is given MORV's names (CodeText). Whatever
// MORV cannot do is refused with its place; nothing is written then.
#pragma once

#include <string>
#include <vector>

#include "flexspec/Refusal.h"

namespace morv::flex {

struct ConvertSettings {
    std::string file_name;  // as messages and the opening comment name it
    std::string morv_name;  // the MORV file's name, for the command in the opening comment
    bool utf8 = false;      // --utf8: code points in patterns, matched as UTF-8
};

struct MorvOption {
    std::string option;  // as morv takes it: "-c", "--token-codes", ...
    std::string why;
};

struct Conversion {
    bool refused = false;
    Place error_place;
    std::string error;
    std::string text;  // the MORV specification, when not refused
    std::vector<Note> notes;
    std::vector<MorvOption> morv_options;
};

// Patterns that would spell out to more byte positions than this are refused.
inline constexpr unsigned long long kMaxPositions = 1000000;

Conversion convert_flex(const std::string& input, const ConvertSettings& settings);

// "FILE:LINE:COLUMN: KIND: TEXT", the form compilers and editors read.
std::string located(const std::string& file_name, Place place, const std::string& kind, const std::string& text);

}  // namespace morv::flex
