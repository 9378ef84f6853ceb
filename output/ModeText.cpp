#include "output/ModeText.h"

#include <sstream>

namespace morv {

namespace {

// The token record, as the skeleton defines it too (under the same guard).
const char* const kTokenRecord =
    "#ifndef MORV_TOKEN_DEFINED\n"
    "#define MORV_TOKEN_DEFINED 1\n"
    "struct morv_token {\n"
    "    char *text;\n"
    "    size_t length;\n"
    "    int line, column, end_line, end_column, failed;\n"
    "};\n"
    "#endif\n";

// The short names of the default mode, as the skeleton defines them: the
// real names follow from TRANSIT and INIT_LEXER of the generated file.
const char* const kShortNames =
    "#define MORV_JOIN_NAME(a, b) a##b\n"
    "#define MORV_NAME(a, b) MORV_JOIN_NAME(a, b)\n"
    "#ifndef MORV_SHORT_NAMES\n"
    "#define MORV_SHORT_NAMES 1\n"
    "#define MORV_TRANSIT_OF MORV_NAME(morv_, TRANSIT)\n"
    "#define TRANSIT_LENGTH (MORV_TRANSIT_OF()->length)\n"
    "#define END_LINE (MORV_TRANSIT_OF()->end_line)\n"
    "#define END_COLUMN (MORV_TRANSIT_OF()->end_column)\n"
    "#define INPUT_FAILED (MORV_TRANSIT_OF()->failed)\n"
    "#define INIT_LEXER_BYTES MORV_NAME(morv_bytes_, INIT_LEXER)\n"
    "#define INIT_LEXER_IN_PLACE MORV_NAME(morv_in_place_, INIT_LEXER)\n"
    "#endif\n";

const char* const kCBegin = "#ifdef __cplusplus\nextern \"C\" {\n#endif\n";
const char* const kCEnd = "#ifdef __cplusplus\n}\n#endif\n";

// Whether any of the three options is on; without one, every text is that
// of the default mode.
bool changes_text(const Options& options) { return options.token_codes || options.reentrant || options.warning_free; }

// The type that the action function and LEXER return.
std::string value_type(const Options& options) {
    if (options.token_codes) return "int";
    return options.warning_free ? "const char *" : "char *";
}

// The return type as the head of the action function spells it.
std::string head_type(const Options& options) { return changes_text(options) ? value_type(options) : "char*"; }

// LINE, COLUMN and TRANSIT under the version number, between empty lines.
std::string plain_declarations(int version_number) {
    const std::string n = std::to_string(version_number);
    return "\n#define LINE line" + n + "\nstatic int line" + n + ";\n#define COLUMN column" + n +
           "\nstatic int column" + n + ";\n#define TRANSIT transit" + n + "\n\n";
}

// The prototypes of one scanner; under --reentrant every function takes the
// instance first.
std::string prototypes(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    const std::string state = "struct lexer_state" + n + " *scanner";
    const std::string self = options.reentrant ? state + ", " : "";
    const std::string only = options.reentrant ? state : "void";
    std::string text;
    if (options.reentrant)
        text +=
            "struct lexer_state" + n + " *create_lexer" + n + "(void);\nvoid destroy_lexer" + n + "(" + state + ");\n";
    text += "int init_lexer" + n + "(" + self + "FILE *input);\n";
    text += "int morv_bytes_init_lexer" + n + "(" + self + "const char *bytes, size_t length);\n";
    text += "int morv_in_place_init_lexer" + n + "(" + self + "char *bytes, size_t length);\n";
    std::string value = value_type(options);
    if (value.back() != '*') value += " ";
    text += value + "lexer" + n + "(" + only + ");\n";
    text += "const struct morv_token *morv_transit" + n + "(" + only + ");\n";
    if (!options.reentrant)
        text += "extern char *transit" + n + ";\nint morv_line" + n + "(void);\nint morv_column" + n + "(void);\n";
    return text;
}

// Under --reentrant, in the place of the declarations of LINE, COLUMN and
// TRANSIT: the token record, the instance type and the names over the
// instance morv_self that the actions use.
std::string reentrant_declarations(int version_number) {
    const std::string n = std::to_string(version_number);
    return "\n#include <stddef.h>\n" + std::string(kTokenRecord) + "#define LEXER_STATE struct lexer_state" + n +
           "\nLEXER_STATE;\n"
           "#define CREATE_LEXER create_lexer" +
           n + "\n#define DESTROY_LEXER destroy_lexer" + n + "\n#define MORV_TRANSIT_OF morv_transit" + n +
           "\n"
           "#define MORV_AT_HAND ((struct morv_token *)(void *)morv_self)\n"
           "#define TRANSIT (MORV_AT_HAND->text)\n"
           "#define LINE (MORV_AT_HAND->line)\n"
           "#define COLUMN (MORV_AT_HAND->column)\n"
           "#define MORV_SHORT_NAMES 1\n"
           "#define TRANSIT_LENGTH (MORV_TRANSIT_OF(morv_self)->length)\n"
           "#define END_LINE (MORV_TRANSIT_OF(morv_self)->end_line)\n"
           "#define END_COLUMN (MORV_TRANSIT_OF(morv_self)->end_column)\n"
           "#define INPUT_FAILED (MORV_TRANSIT_OF(morv_self)->failed)\n"
           "#define INIT_LEXER_BYTES morv_bytes_init_lexer" +
           n + "\n#define INIT_LEXER_IN_PLACE morv_in_place_init_lexer" + n + "\n" + kCBegin +
           "const struct morv_token *morv_transit" + n + "(LEXER_STATE *scanner);\n" + kCEnd + "\n";
}

// Under --token-codes or --warning-free without --reentrant, after the
// declarations of LINE, COLUMN and TRANSIT: what the header of --header-file
// declares, so that the actions see TRANSIT and the short names without it.
std::string added_declarations(const Options& options) {
    return "#include <stdio.h>\n" + std::string(kTokenRecord) + kShortNames + kCBegin + prototypes(options) + kCEnd +
           "\n";
}

// The table text with braces around its last, all-zero rows.
std::string braced_tables(const std::string& tables) {
    const std::string last = " 0 };";
    std::istringstream lines(tables);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() >= last.size() && line.compare(line.size() - last.size(), last.size(), last) == 0)
            line.replace(line.size() - last.size(), last.size(), " {0} };");
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::string prologue_text(const Options& options) {
    std::string text;
    if (options.token_codes) text += "#define MORV_TOKEN_CODES 1\n";
    if (options.reentrant) text += "#define MORV_REENTRANT 1\n";
    if (options.warning_free) text += "#define MORV_WARNING_FREE 1\n";
    return text;
}

std::string action_head_text(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    std::string text = "\n#define TRANSITION_ACTION transition_action" + n + "\n" + head_type(options) +
                       " TRANSITION_ACTION (" + (options.reentrant ? "LEXER_STATE *morv_self, " : "") +
                       "int fstate) \n{\n";
    if (options.reentrant) text += "(void)morv_self;\n";
    return text + "switch (fstate)\n{\n";
}

std::string action_tail_text(const Options& options) {
    return options.warning_free ? "};\nreturn 0;\n}\n" : "};\nreturn 0;\n};\n";
}

std::string declarations_text(const Options& options) {
    const int n = options.version_number;
    if (options.reentrant) return reentrant_declarations(n);
    if (changes_text(options)) return plain_declarations(n) + added_declarations(options);
    return plain_declarations(n);
}

bool changes_tables(const Options& options) { return options.warning_free; }

std::string table_text(const std::string& tables, const Options& options) {
    return changes_tables(options) ? braced_tables(tables) : tables;
}

std::string header_comment(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    std::string comment = "/* The scanner that MORV generated with version number " + n + " (-s" + n + ").\n";
    if (options.reentrant)
        return comment + "   Under --reentrant its state is an instance of struct lexer_state" + n + " (create_lexer" +
               n + ", destroy_lexer" + n +
               "),\n"
               "   which every function takes first; morv_transit" +
               n + " gives the instance's token at hand. */\n";
    return comment + "   INIT_LEXER, LEXER and TRANSIT of the generated file are init_lexer" + n + ", lexer" + n +
           " and transit" + n + ".\n   LINE and COLUMN (line" + n + ", column" + n +
           ") are static there, so no other file can see them:\n   morv_line" + n + "() and morv_column" + n +
           "() return them; morv_transit" + n + "() gives the whole token at hand. */\n";
}

std::string header_declarations(const Options& options) {
    std::string text = kTokenRecord;
    if (options.reentrant) text += "struct lexer_state" + std::to_string(options.version_number) + ";\n";
    else text += kShortNames;
    return text + "\n" + kCBegin + "\n" + prototypes(options) + "\n" + kCEnd;
}

}  // namespace morv
