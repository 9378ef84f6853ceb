// The text that the parser-facing options add to or change in the generated
// file: --token-codes (int-valued actions and LEXER), --reentrant (the scanner
// state in an instance) and --warning-free (text that compiles without a
// warning). Without any of them nothing here is written, and the generated
// file and the header keep their default bytes.
#pragma once

#include <string>

#include "base/RunState.h"

namespace morv {

// Whether any of the three options is on.
bool changes_text(const Options& options);

// The lines that stand before the header section, one "#define MORV_X 1"
// per option, so that the header section can ask #ifdef; "" by default.
std::string prologue_text(const Options& options);

// The type that the action function and LEXER return.
std::string value_type(const Options& options);

// The head and the tail of the action function under these options.
std::string action_head_text(const Options& options);
std::string action_tail_text(const Options& options);

// Under --reentrant, in the place of the declarations of LINE, COLUMN and
// TRANSIT: the token record, the instance type and the names over the
// instance morv_self that the actions use.
std::string reentrant_declarations(int version_number);

// Under --token-codes or --warning-free without --reentrant, after the
// declarations of LINE, COLUMN and TRANSIT: what the header of --header-file
// declares, so that the actions see TRANSIT and the short names without it.
std::string added_declarations(const Options& options);

// The table text with braces around its last, all-zero rows (--warning-free).
std::string braced_tables(const std::string& tables);

// The header of --header-file: the declarations for other files, and the
// short names for the actions when the header section includes it.
std::string header_declarations(const Options& options);

}  // namespace morv
