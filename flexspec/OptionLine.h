// flex's %option lines: the options that change what the patterns match
// are honoured, those without an effect on a MORV scanner are dropped with a
// note, and any other is refused.
#pragma once

#include <string>
#include <vector>

#include "flexspec/Refusal.h"

namespace morv::flex {

struct FlexOptions {
    bool case_insensitive = false;
    bool seven_bit = false;
    bool no_default = false;  // %option nodefault: no note about flex's default rule
};

// text: the rest of the line after "%option"; place: of its first character.
void read_option_line(const std::string& text, Place place, FlexOptions& options, std::vector<Note>& notes);

}  // namespace morv::flex
