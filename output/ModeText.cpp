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

// The names of input in pieces, as the skeleton defines them.
const char* const kPieceNames =
    "#ifndef MORV_PIECE_NAMES\n"
    "#define MORV_PIECE_NAMES 1\n"
    "#define INIT_LEXER_PIECES MORV_NAME(morv_pieces_, INIT_LEXER)\n"
    "#define FEED_LEXER MORV_NAME(morv_feed_, INIT_LEXER)\n"
    "#define FEED_LEXER_END MORV_NAME(morv_feed_end_, INIT_LEXER)\n"
    "#endif\n";

// Under --bison-bridge: the parser's value and location types, which the
// header section may name (bison's api.prefix renames them).
const char* const kBridgeTypes =
    "#ifndef MORV_STYPE\n"
    "#define MORV_STYPE YYSTYPE\n"
    "#endif\n"
    "#ifndef MORV_LTYPE\n"
    "#define MORV_LTYPE YYLTYPE\n"
    "#endif\n";

// Under --bison-bridge: the pointers LEXER was given, which the actions fill
// through VALUE and the scanner through LOCATION (MORV_LOCATION unless the
// header section names another).
const char* const kBridgeRecord =
    "struct morv_bridge {\n"
    "    MORV_STYPE *value;\n"
    "    MORV_LTYPE *location;\n"
    "};\n";
const char* const kBridgeNames =
    "#define VALUE (*MORV_BRIDGE.value)\n"
    "#define LOCATION (*MORV_BRIDGE.location)\n"
    "#ifndef MORV_LOCATION\n"
    "#define MORV_LOCATION LOCATION\n"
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

// The instance parameter of a prototype under --reentrant.
std::string instance_parameter(const Options& options) {
    return "struct lexer_state" + std::to_string(options.version_number) + " *scanner";
}

// A prototype's parameter list with the instance first under --reentrant:
// the rest given, or none ("void" without the instance).
std::string with_instance(const Options& options, const std::string& rest) {
    if (!options.reentrant) return rest.empty() ? "void" : rest;
    return instance_parameter(options) + (rest.empty() ? "" : ", " + rest);
}

// LEXER's parameters as a prototype writes them.
std::string lexer_parameters(const Options& options) {
    if (options.bison_bridge)
        return "MORV_STYPE *value, MORV_LTYPE *location" +
               (options.reentrant ? ", " + instance_parameter(options) : std::string());
    return with_instance(options, "");
}

// The functions of the caller's pointer under --reentrant, and that of the
// bound on a token's length where MORV_MAX_TOKEN compiles it in, for the
// instance type as type names it.
std::string extra_prototypes(const std::string& n, const std::string& type) {
    return type + " *morv_extra_create_lexer" + n + "(void *extra);\nvoid morv_set_extra_lexer" + n + "(" + type +
           " *scanner, void *extra);\nvoid *morv_extra_lexer" + n + "(" + type +
           " *scanner);\n#ifdef MORV_MAX_TOKEN\nvoid morv_limit_lexer" + n + "(" + type +
           " *scanner, size_t limit);\n#endif\n";
}

// The prototypes of one scanner; under --reentrant every function takes the
// instance first (LEXER under --bison-bridge last, as bison passes it).
std::string prototypes(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    std::string text;
    if (options.reentrant)
        text += "struct lexer_state" + n + " *create_lexer" + n + "(void);\nvoid destroy_lexer" + n + "(" +
                instance_parameter(options) + ");\n" + extra_prototypes(n, "struct lexer_state" + n);
    text += "int init_lexer" + n + "(" + with_instance(options, "FILE *input") + ");\n";
    text += "int morv_bytes_init_lexer" + n + "(" + with_instance(options, "const char *bytes, size_t length") + ");\n";
    text += "int morv_in_place_init_lexer" + n + "(" + with_instance(options, "char *bytes, size_t length") + ");\n";
    std::string value = value_type(options);
    if (value.back() != '*') value += " ";
    text += value + lexer_function_name(options) + "(" + lexer_parameters(options) + ");\n";
    text += "const struct morv_token *morv_transit" + n + "(" + with_instance(options, "") + ");\n";
    if (!options.reentrant)
        text += "extern char *transit" + n + ";\nint morv_line" + n + "(void);\nint morv_column" + n + "(void);\n";
    return text;
}

// The functions of input in pieces and the text whose address LEXER
// answers where it needs more input (no text under --token-codes).
std::string piece_prototypes(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    std::string text = "int morv_pieces_init_lexer" + n + "(" + with_instance(options, "") +
                       ");\nint morv_feed_init_lexer" + n + "(" +
                       with_instance(options, "const char *bytes, size_t length") + ");\nint morv_feed_end_init_lexer" +
                       n + "(" + with_instance(options, "") + ");\n";
    if (!options.token_codes) text += "extern const char morv_more_init_lexer" + n + "[];\n";
    return text;
}

// LEXER's answer where it needs more input, unless the including file names
// another.
std::string more_input(const Options& options) {
    std::string value = "(-1)";
    if (!options.token_codes)
        value = "((" + value_type(options) + ")morv_more_init_lexer" + std::to_string(options.version_number) + ")";
    return "#ifndef MORV_MORE_INPUT\n#define MORV_MORE_INPUT " + value + "\n#endif\n";
}

// Under --reentrant, in the place of the declarations of LINE, COLUMN and
// TRANSIT: the token record, the instance type and the names over the
// instance morv_self that the actions use.
// The instance begins with the caller's record: the token at hand, the
// caller's pointer (EXTRA) and under --bison-bridge the parser's pointers.
std::string caller_record(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    std::string text = "struct morv_caller {\n    struct morv_token token;\n    void *extra;\n";
    if (options.bison_bridge) text += "    struct morv_bridge bridge;\n";
    text += "};\n#define MORV_CALLER ((struct morv_caller *)(void *)morv_self)\n#define EXTRA (MORV_CALLER->extra)\n";
    if (options.bison_bridge) text += "#define MORV_BRIDGE (MORV_CALLER->bridge)\n" + std::string(kBridgeNames);
    return text + "#define CREATE_LEXER_EXTRA morv_extra_create_lexer" + n +
           "\n#define SET_LEXER_EXTRA morv_set_extra_lexer" + n + "\n#define LEXER_EXTRA morv_extra_lexer" + n +
           "\n#define SET_TOKEN_LIMIT morv_limit_lexer" + n + "\n";
}

std::string reentrant_declarations(const Options& options) {
    const std::string n = std::to_string(options.version_number);
    const std::string bridge = options.bison_bridge ? std::string(kBridgeTypes) + kBridgeRecord : std::string();
    return "\n#include <stddef.h>\n" + std::string(kTokenRecord) + bridge + "#define LEXER_STATE struct lexer_state" +
           n +
           "\nLEXER_STATE;\n"
           "#define CREATE_LEXER create_lexer" +
           n + "\n#define DESTROY_LEXER destroy_lexer" + n + "\n#define MORV_TRANSIT_OF morv_transit" + n +
           "\n"
           "#define MORV_AT_HAND ((struct morv_token *)(void *)morv_self)\n"
           "#define TRANSIT (MORV_AT_HAND->text)\n"
           "#define LINE (MORV_AT_HAND->line)\n"
           "#define COLUMN (MORV_AT_HAND->column)\n" +
           caller_record(options) +
           "#define MORV_SHORT_NAMES 1\n"
           "#define TRANSIT_LENGTH (MORV_TRANSIT_OF(morv_self)->length)\n"
           "#define END_LINE (MORV_TRANSIT_OF(morv_self)->end_line)\n"
           "#define END_COLUMN (MORV_TRANSIT_OF(morv_self)->end_column)\n"
           "#define INPUT_FAILED (MORV_TRANSIT_OF(morv_self)->failed)\n"
           "#define INIT_LEXER_BYTES morv_bytes_init_lexer" +
           n + "\n#define INIT_LEXER_IN_PLACE morv_in_place_init_lexer" + n + "\n" + kCBegin +
           "const struct morv_token *morv_transit" + n + "(LEXER_STATE *scanner);\n" +
           extra_prototypes(n, "LEXER_STATE") + kCEnd + "\n";
}

// Under --token-codes or --warning-free without --reentrant, after the
// declarations of LINE, COLUMN and TRANSIT: what the header of --header-file
// declares, so that the actions see TRANSIT and the short names without it.
std::string added_declarations(const Options& options) {
    std::string text = "#include <stdio.h>\n" + std::string(kTokenRecord) + kShortNames;
    if (options.bison_bridge)
        text += std::string(kBridgeTypes) + kBridgeRecord +
                "static struct morv_bridge morv_bridge;\n#define MORV_BRIDGE morv_bridge\n" + kBridgeNames;
    return text + kCBegin + prototypes(options) + kCEnd + "\n";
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

// A text as a C string literal: quote, backslash and question mark (no
// trigraph can form) escaped, bytes outside the printable ones in octal.
std::string c_literal(const std::string& text) {
    std::string literal = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c < 32 || c >= 127) {
            const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                   static_cast<char>('0' + (c & 7)), 0};
            literal += digits;
        } else {
            literal += static_cast<char>(c);
        }
    }
    return literal + "\"";
}

}  // namespace

std::string rule_table_text(const std::vector<RuleLine>& rules, const Options& options) {
    if (!options.rule_table) return "";
    int last = 0;
    for (const RuleLine& rule : rules) last = rule.number > last ? rule.number : last;
    std::vector<const RuleLine*> by_number(static_cast<std::size_t>(last) + 1, nullptr);
    for (const RuleLine& rule : rules)
        if (rule.number > 0) by_number[static_cast<std::size_t>(rule.number)] = &rule;
    std::string text =
        "\n#ifdef MORV_TRACE\n/* Each rule's line in the specification and its pattern, by rule number, for the trace. "
        "*/\n"
        "static const struct morv_rule_line {\n    int line;\n    const char *pattern;\n} morv_rule_lines[] = {\n"
        "    {0, \"\"},\n";
    for (std::size_t number = 1; number < by_number.size(); ++number) {
        const RuleLine* rule = by_number[number];
        text += "    {" + std::to_string(rule ? rule->line : 0) + ", " + c_literal(rule ? rule->pattern : "") + "},\n";
    }
    return text + "};\n#define MORV_RULE_LINES morv_rule_lines\n#endif\n";
}

std::string lexer_function_name(const Options& options) {
    if (!options.lexer_name.empty()) return options.lexer_name;
    return options.bison_bridge ? "yylex" : "lexer" + std::to_string(options.version_number);
}

std::string prologue_text(const Options& options) {
    std::string text;
    if (options.token_codes) text += "#define MORV_TOKEN_CODES 1\n";
    if (options.bison_bridge) text += "#define MORV_BISON_BRIDGE 1\n";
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
    if (options.reentrant) return reentrant_declarations(options);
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
    return comment + "   INIT_LEXER, LEXER and TRANSIT of the generated file are init_lexer" + n + ", " +
           lexer_function_name(options) + " and transit" + n + ".\n   LINE and COLUMN (line" + n + ", column" + n +
           ") are static there, so no other file can see them:\n   morv_line" + n + "() and morv_column" + n +
           "() return them; morv_transit" + n + "() gives the whole token at hand. */\n";
}

std::string header_declarations(const Options& options) {
    std::string text = kTokenRecord;
    if (options.bison_bridge) text += kBridgeTypes;
    if (options.reentrant) text += "struct lexer_state" + std::to_string(options.version_number) + ";\n";
    else text += kShortNames + std::string(kPieceNames);
    return text + more_input(options) + "\n" + kCBegin + "\n" + prototypes(options) + piece_prototypes(options) + "\n" +
           kCEnd;
}

}  // namespace morv
