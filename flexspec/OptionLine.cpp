/*
 * Splits the text after %option into words and gives each one of three outcomes: it changes a
 * field of the caller's FlexOptions, it is passed over with a note that says why, or it throws a
 * Refusal. read_option_line finds the words and their columns; apply decides about one word at a
 * time. Words take effect from left to right, so the last one wins where two set the case or the
 * byte width.
 */
#include "flexspec/OptionLine.h"

#include <cctype>

namespace morv::flex {

namespace {

// Names are held without a leading "no", because apply strips it before the lookup: yywrap and
// noyywrap share one row. nounistd is the exception and is kept whole.
struct Dropped {
    const char* name;
    const char* why;
};

// Options whose effect MORV's scanner has anyway, or that concern flex's own
// tables, files and functions.
constexpr Dropped kDropped[] = {
    {"yywrap", "MORV calls no yywrap"},
    {"unput", "MORV has no unput"},
    {"input", "MORV has no input()"},
    {"yylineno", "MORV always counts lines (LINE)"},
    {"interactive", "MORV returns a token as soon as the bytes that end it have arrived"},
    {"always-interactive", "MORV returns a token as soon as the bytes that end it have arrived"},
    {"never-interactive", "MORV reads its input in large blocks"},
    {"batch", "MORV reads its input in large blocks"},
    {"read", "MORV reads its input in large blocks"},
    {"fast", "table compression is MORV's own"},
    {"full", "table compression is MORV's own"},
    {"ecs", "table compression is MORV's own"},
    {"meta-ecs", "table compression is MORV's own"},
    {"align", "table compression is MORV's own"},
    {"default", "MORV reports a byte no rule takes"},
    {"warn", "morv has its own warnings"},
    {"verbose", "morv -m prints progress"},
    {"debug", "MORV has no debug mode"},
    {"perf-report", "MORV has no such report"},
    {"backup", "MORV has no such report"},
    {"stdinit", "MORV reads standard input unless INIT_LEXER names a file"},
    {"pointer", "TRANSIT is a pointer to the token"},
    {"array", "TRANSIT is a pointer to the token"},
    {"main", "morv writes a main unless -n is given"},
    {"stdout", "MORV has no yyout"},
    {"yyalloc", "MORV has no allocator hooks"},
    {"yyrealloc", "MORV has no allocator hooks"},
    {"yyfree", "MORV has no allocator hooks"},
    {"outfile", "morv's second argument names the C file"},
    {"header-file", "morv --header-file writes a header"},
    {"nounistd", "MORV's scanner needs no unistd.h"},
    {"yymore", "yymore() itself is refused where an action calls it"},
    {"reject", "REJECT itself is refused where an action uses it"},
    {"stack", "start conditions themselves are refused"},
    {"ansi-definitions", "MORV writes C99"},
    {"ansi-prototypes", "MORV writes C99"},
};

bool has_prefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Names of flex's functions that an option can leave out (noyy_scan_string, ...).
bool function_switch(const std::string& name) {
    // The name comes here with its "no" gone, so noyy_scan_string is tested as yy_scan_string.
    return has_prefix(name, "yy_") || has_prefix(name, "yyget_") || has_prefix(name, "yyset_");
}

void apply(const std::string& word, Place place, FlexOptions& options, std::vector<Note>& notes) {
    // Only the part before '=' is looked up, so outfile="a.c" finds the outfile row. Without '=',
    // find gives npos and substr keeps the whole word.
    std::string name = word.substr(0, word.find('='));
    bool on = true;
    // Stripping nounistd would leave unistd, which has no row and would be refused.
    if (has_prefix(name, "no") && name != "nounistd") {
        on = false;
        name = name.substr(2);
    }
    if (name == "case-insensitive" || name == "caseless") {
        options.case_insensitive = on;
        return;
    }
    if (name == "case-sensitive") {
        options.case_insensitive = !on;
        return;
    }
    if (name == "8bit" || name == "7bit") {
        // The comparison handles both names and their negations: 7bit and no8bit give true, 8bit
        // and no7bit give false.
        options.seven_bit = (name == "7bit") == on;
        return;
    }
    // There is no return here: nodefault sets the flag and then still meets the default row below,
    // which adds its note.
    if (name == "default" && !on) options.no_default = true;
    for (const Dropped& dropped : kDropped) {
        if (name == dropped.name) {
            notes.push_back({place, "%option " + word + " dropped: " + dropped.why});
            return;
        }
    }
    if (function_switch(name)) {
        notes.push_back({place, "%option " + word + " dropped: MORV has no such function"});
        return;
    }
    throw Refusal(place, "%option " + word + " is not supported");
}

}  // namespace

void read_option_line(const std::string& text, Place place, FlexOptions& options, std::vector<Note>& notes) {
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
        size_t start = k;
        bool quoted = false;
        // A blank inside double quotes does not end the word; an unclosed quote runs to the end of
        // the text.
        while (k < text.size() && (quoted || !std::isspace(static_cast<unsigned char>(text[k])))) {
            if (text[k] == '"') quoted = !quoted;
            ++k;
        }
        // Trailing blanks leave k equal to start, and no empty word reaches apply.
        if (k > start) {
            // start counts from 0, so a word at offset 1 of a text placed at column 8 is reported
            // at column 9.
            Place at{place.line, place.column + static_cast<int>(start)};
            apply(text.substr(start, k - start), at, options, notes);
        }
    }
}

}  // namespace morv::flex
