// A flex file split into what the converter works on: the code of the
// definitions section, the definitions, the options, the rules with their
// pattern text and action, and the user code. Reading refuses what has no
// place in a MORV specification (start conditions, %top, code at the head
// of the rules section, ...).
#pragma once

#include <string>
#include <vector>

#include "flexspec/OptionLine.h"
#include "flexspec/PatternParser.h"
#include "flexspec/Refusal.h"

namespace morv::flex {

struct CodeBlock {
    std::string text;  // lines joined by line feeds
    Place place;       // of the first character
};

struct FlexRule {
    std::string pattern;
    Place place;
    std::string action;  // as written, over several lines for a { } block
    Place action_place;
    bool bar = false;  // the action "|": the next rule's action
};

struct FlexFile {
    std::vector<CodeBlock> header;
    std::vector<FlexDefinition> definitions;
    FlexOptions options;
    Place rules_place;  // the "%%" line that opens the rules
    std::vector<FlexRule> rules;
    CodeBlock user;
};

FlexFile read_flex_file(const std::string& input, std::vector<Note>& notes);

// The end of a rule's pattern in line from start: the first blank or tab
// outside quotes, brackets, braces and (?x: ) groups.
size_t pattern_end(const std::string& line, size_t start);

}  // namespace morv::flex
