// The text of the generated file and the header that depends on the
// parser-facing options: --token-codes (int-valued actions and LEXER),
// --reentrant (the scanner state in an instance) and --warning-free (text
// that compiles without a warning). Each function gives the text of the
// default mode as well, so that these options are decided here alone: a new
// mode changes this file, the skeleton, the option table and the tests.
#pragma once

#include <string>

#include "base/RunState.h"

namespace morv {

// The lines that stand before the header section, one "#define MORV_X 1"
// per option, so that the header section can ask #ifdef; "" by default.
std::string prologue_text(const Options& options);

// The head and the tail of the action function.
std::string action_head_text(const Options& options);
std::string action_tail_text(const Options& options);

// The declarations between the tables and the action function: LINE, COLUMN
// and TRANSIT under the version number, and what the modes add. Under
// --reentrant, in their place: the token record, the instance type and the
// names over the instance morv_self that the actions use.
std::string declarations_text(const Options& options);

// Whether table_text changes the tables; where it does not, they are copied
// as they stand.
bool changes_tables(const Options& options);
// The tables as the generated file holds them: under --warning-free with
// braces around their last, all-zero rows.
std::string table_text(const std::string& tables, const Options& options);

// The comment that opens the header of --header-file.
std::string header_comment(const Options& options);

// The header of --header-file: the declarations for other files, and the
// short names for the actions when the header section includes it.
std::string header_declarations(const Options& options);

}  // namespace morv
