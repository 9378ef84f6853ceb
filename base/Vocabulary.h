// The token texts every stage shares: the operators of token lists and of
// the tree's working sequence, the empty operand, the end marker, and the
// named characters with their codes and escape letters. Stages ask here
// instead of spelling a text themselves; docs/internals.md says why they look so.
#pragma once

#include <string>

namespace morv::token {

inline constexpr char LeftP[] = "LeftP";
inline constexpr char RightP[] = "RightP";
inline constexpr char OrP[] = "OrP";          // alternation, infix
inline constexpr char StarP[] = "StarP";      // closure, postfix
inline constexpr char ConP[] = "ConP";        // concatenation, made explicit only in the tree's working sequence
inline constexpr char EpsiloN[] = "EpsiloN";  // the operand that matches the empty string
inline constexpr char R_REM[] = "R_REM";      // end marker behind every pattern
inline constexpr char I_REM[] = "I_REM";      // sentinel that ends the working sequence

inline constexpr char SpacE[] = "SpacE";
inline constexpr char CreturN[] = "CreturN";
inline constexpr char FormfeeD[] = "FormfeeD";
inline constexpr char LinefeeD[] = "LinefeeD";
inline constexpr char HtaB[] = "HtaB";
inline constexpr char VtaB[] = "VtaB";

// ORDER TOKEN KIND: entry i is the text of the TokenKind numbered i + 1
// (retree/Precedence.h), whose relation table has the same order.
inline constexpr const char* kOperators[] = {I_REM, StarP, OrP, ConP, LeftP, RightP};
inline constexpr int kOperatorCount = sizeof(kOperators) / sizeof(kOperators[0]);

// The index of text in kOperators, or -1 for an operand.
int operator_index(const char* text);
// The operators a token list may hold: all but the sentinel, which only the
// working sequence has.
bool is_list_operator(const char* text);

struct NamedCharacter {
    const char* name;
    int code;
    char escape;        // the letter after "\" that stands for it; 0 for none
    const char* words;  // what it stands for, as a message says it
};

// The named characters, in the order labels are compared with them.
inline constexpr NamedCharacter kNamedCharacters[] = {
    {SpacE, 32, 0, "blank"},
    {CreturN, 13, 'r', "carriage return"},
    {FormfeeD, 12, 'f', "form feed"},
    {LinefeeD, 10, 'n', "line feed"},
    {HtaB, 9, 't', "tab"},
    {VtaB, 11, 'v', "vertical tab"},
};

// The named character with that name, or null.
const NamedCharacter* named_character(const std::string& name);
// The named character that "\" and letter stand for, or null.
const NamedCharacter* named_escape(char letter);

// True for the texts the format gives a meaning of its own: the operators,
// the empty operand, the end marker and the named characters.
bool is_token_text(const std::string& text);

// True for operands that stand for one byte: one-character texts (the empty
// text is the character of code 0) and the named characters. Any other
// operand but EpsiloN is a class name.
bool stands_for_byte(const std::string& text);

}  // namespace morv::token
