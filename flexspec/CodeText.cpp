/*
 * Rewrites C code in a single pass over its characters, copying it to an output string while
 * exchanging, refusing or noting the names it meets. A step looks at the next character and hands
 * over to the reader for a comment, a literal or an identifier, so names are looked up only
 * outside comments and literals. A refusal is thrown and ends the pass; notes and facts go into
 * objects of the caller, which gather over several calls. The position in the text, the line and
 * the column move together, since messages take their place from them.
 */
#include "flexspec/CodeText.h"

#include <cctype>

namespace morv::flex {

namespace {

struct Mapping {
    const char* flex;
    const char* morv;
    const char* note;  // null: no note
};

constexpr Mapping kMappings[] = {
    {"yytext", "TRANSIT", nullptr},
    {"yyleng", "TRANSIT_LENGTH", nullptr},
    {"yylineno", "LINE",
     "yylineno becomes LINE, the line of the token's first byte; flex's yylineno is the line after the token "
     "(it has counted the token's line feeds); END_LINE is the line of its last byte"},
    {"ECHO", "fwrite(TRANSIT, 1, TRANSIT_LENGTH, stdout)",
     "ECHO writes the token to standard output (MORV has no yyout)"},
};

// A name of flex's that is refused or noted, with the message.
struct NameMessage {
    const char* name;
    const char* text;
};

constexpr NameMessage kRefused[] = {
    {"REJECT", "REJECT is not supported: MORV runs one rule per token"},
    {"yymore", "yymore() is not supported: MORV starts every token afresh"},
    {"yyless", "yyless() is not supported: MORV cannot give input back"},
    {"unput", "unput() is not supported: MORV cannot give input back"},
    {"BEGIN", "start conditions (BEGIN) are not supported"},
    {"YY_START", "start conditions (YY_START) are not supported"},
    {"YYSTATE", "start conditions (YYSTATE) are not supported"},
    {"yy_push_state", "start conditions (yy_push_state) are not supported"},
    {"yy_pop_state", "start conditions (yy_pop_state) are not supported"},
    {"yy_top_state", "start conditions (yy_top_state) are not supported"},
};

constexpr NameMessage kNoted[] = {
    {"yyterminate",
     "yyterminate() ends flex's scan with 0; MORV has no such call (under --token-codes an action "
     "that returns 0 skips the token, LEXER returns 0 only at the end of the input)"},
    {"YY_USER_ACTION", "YY_USER_ACTION is not run by MORV; MORV_LOCATION sets a bison location before each action"},
    {"YY_DECL", "YY_DECL is not read by MORV; #define LEXER NAME names the scanner function"},
    {"yywrap", "yywrap() is not called by MORV: INIT_LEXER starts the next input"},
    {"yyin", "yyin is not read by MORV: INIT_LEXER(file) names the input"},
    {"yyout", "yyout is not used by MORV: ECHO writes to standard output"},
    {"yyrestart", "yyrestart(file) is not there in MORV: INIT_LEXER(file) starts the next input"},
};

// Serves one piece of code and one call of run. Whatever moves pos_ must also move column_, and
// line_ at a line feed; otherwise later messages name a wrong place.
class Walker {
public:
    Walker(const std::string& code, Place place, bool one_line, CodeFacts& facts, std::vector<Note>& notes)
        : code_(code), line_(place.line), column_(place.column), one_line_(one_line), facts_(facts), notes_(notes) {}

    // The first line has no line feed before it, so its check for a preprocessor line is made
    // here; for the later lines advance makes it.
    std::string run() {
        check_directive();
        while (pos_ < code_.size()) step();
        return out_;
    }

private:
    // Gives a zero character past the end, so the lookahead in the other methods needs no bounds
    // test of its own.
    char at(size_t k) const { return k < code_.size() ? code_[k] : '\0'; }
    Place place() const { return {line_, column_}; }

    // The usual way forward: moves one character and keeps line_ and column_ right. In one-line
    // mode a line feed is written as a blank, so the words on either side of it stay apart.
    void advance(bool copy) {
        char c = code_[pos_++];
        if (c == '\n') {
            ++line_;
            column_ = 1;
            if (copy) out_ += one_line_ ? ' ' : '\n';
            // pos_ is already past the line feed here, so the check sees the start of the new
            // line.
            if (one_line_) check_directive();
            return;
        }
        ++column_;
        if (copy) out_ += c;
    }

    // Looks ahead on copies of the position and column and consumes nothing. The refusal can thus
    // name the '#' itself even when blanks stand before it.
    void check_directive() {
        if (!one_line_) return;
        size_t k = pos_;
        int column = column_;
        while (at(k) == ' ' || at(k) == '\t') ++k, ++column;
        if (at(k) == '#')
            throw Refusal({line_, column},
                          "a preprocessor line inside an action: MORV writes every action on one line");
    }

    // Comments and literals are tried before identifiers, which keeps a yytext inside a string or
    // a comment from being replaced.
    void step() {
        char c = code_[pos_];
        if (c == '/' && at(pos_ + 1) == '/') return line_comment();
        if (c == '/' && at(pos_ + 1) == '*') return block_comment();
        if (c == '"' || c == '\'') return literal(c);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return identifier();
        advance(true);
    }

    // On a single line a // comment would swallow the code that follows it, so it is closed
    // explicitly. The line feed is left for the next step, which turns it into a blank.
    void line_comment() {
        if (!one_line_) {
            while (pos_ < code_.size() && code_[pos_] != '\n') advance(true);
            return;
        }
        pos_ += 2;
        column_ += 2;
        out_ += "/*";
        while (pos_ < code_.size() && code_[pos_] != '\n') {
            if (code_[pos_] == '*' && at(pos_ + 1) == '/') out_ += "* ", ++pos_, ++column_;
            else advance(true);
        }
        out_ += " */";
    }

    void block_comment() {
        advance(true);
        advance(true);
        while (pos_ < code_.size() && !(code_[pos_] == '*' && at(pos_ + 1) == '/')) advance(true);
        if (pos_ < code_.size()) advance(true), advance(true);
    }

    void literal(char quote) {
        advance(true);
        // A backslash is copied along with the character after it, so an escaped quote does not
        // end the literal. A line feed does end it, which stops a lone apostrophe from hiding the
        // lines after it.
        while (pos_ < code_.size() && code_[pos_] != quote && code_[pos_] != '\n') {
            if (code_[pos_] == '\\' && pos_ + 1 < code_.size()) advance(true);
            advance(true);
        }
        if (pos_ < code_.size() && code_[pos_] == quote) advance(true);
    }

    // noted lives in the caller's facts and not in the Walker, so a name gets one note over all
    // the pieces of code converted with the same facts. The place given is that of the use
    // converted first.
    void note_once(const std::string& name, Place place, const char* text) {
        if (facts_.noted.insert(name).second) notes_.push_back({place, text});
    }

    char next_nonblank(size_t from) const {
        while (std::isspace(static_cast<unsigned char>(at(from)))) ++from;
        return at(from);
    }

    // "return 0;" or "return (0);" from after the word return.
    bool returns_zero(size_t from) const {
        std::string rest;
        for (size_t k = from; k < code_.size() && code_[k] != ';'; ++k) {
            // Blanks and parentheses are dropped before the comparison: "return ( 0 );" leaves
            // "0", while "return f(0);" leaves "f0" and does not count.
            if (!std::isspace(static_cast<unsigned char>(code_[k])) && code_[k] != '(' && code_[k] != ')')
                rest += code_[k];
        }
        return rest == "0";
    }

    // Takes the whole word before comparing, so a longer name that contains yytext is left alone.
    // The refused names come first, then the replacements, which return at once; a noted name
    // falls through and is copied unchanged.
    void identifier() {
        Place start = place();
        size_t begin = pos_;
        while (std::isalnum(static_cast<unsigned char>(at(pos_))) || at(pos_) == '_') ++pos_;
        std::string word = code_.substr(begin, pos_ - begin);
        column_ += static_cast<int>(pos_ - begin);
        for (const NameMessage& refused : kRefused) {
            if (word == refused.name) throw Refusal(start, refused.text);
        }
        // Unlike the names in kRefused, input is a likely name for a variable, so it is refused
        // only when a '(' follows.
        if (word == "input" && next_nonblank(pos_) == '(')
            throw Refusal(start, "input() is not supported: MORV's actions cannot read ahead");
        for (const Mapping& mapping : kMappings) {
            if (word != mapping.flex) continue;
            out_ += mapping.morv;
            facts_.uses_names = true;
            if (word == "ECHO") facts_.echoes = true;
            if (mapping.note) note_once(word, start, mapping.note);
            return;
        }
        for (const NameMessage& noted : kNoted) {
            if (word == noted.name) note_once(word, start, noted.text);
        }
        // Counts only in an action; functions in the user code may return what they like. A bare
        // "return;" does not count, as it gives no token code.
        if (word == "return" && one_line_ && next_nonblank(pos_) != ';') {
            facts_.returns_value = true;
            if (returns_zero(pos_))
                note_once("return 0", start,
                          "an action that returns 0 ends flex's scan; under --token-codes MORV skips the token and "
                          "scans on (LEXER returns 0 only at the end of the input)");
        }
        if (word == "yylex") facts_.mentions_yylex = true;
        if (word == "main" && !one_line_ && next_nonblank(pos_) == '(') facts_.defines_main = true;
        out_ += word;
    }

    const std::string& code_;
    size_t pos_ = 0;
    int line_;
    int column_;
    bool one_line_;
    CodeFacts& facts_;
    std::vector<Note>& notes_;
    std::string out_;
};

}  // namespace

// facts and notes are added to and never cleared, so passing the same ones for each piece gathers
// them over the file. The result is built in a string of its own, which lets a caller assign it
// back to the text it passed as code.
std::string convert_code(const std::string& code, Place place, bool one_line, CodeFacts& facts,
                         std::vector<Note>& notes) {
    return Walker(code, place, one_line, facts, notes).run();
}

}  // namespace morv::flex
