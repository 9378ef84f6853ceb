#include "reader/ExpressionReader.h"

#include <memory>

#include "reader/BracketClass.h"
#include "reader/Postfix.h"
#include "reader/ReadPrimitives.h"
#include "reader/Reference.h"

namespace morv {

// note [token list]
// An expression is read into "LeftP" ... "RightP" with the operators
// "OrP" (infix) and "StarP" (postfix); concatenation has no token. Operands
// are one-character texts, the named characters ("SpacE", "LinefeeD", ...,
// "EpsiloN") and names of class definitions. X+ becomes X, a copy of X,
// "StarP"; X? becomes LeftP LeftP X RightP OrP EpsiloN RightP; a bracket
// class becomes LeftP m1 OrP m2 ... RightP. Every token is its own String,
// so a token is found in the list by identity.
//
// Groups do not nest: a "(" that starts a group's sequence is an ordinary
// character, and one after the first item ends the sequence, leaving the
// group without its ")". A ")" where an atom is expected is an ordinary
// character, and "|" is read as an atom. Outside brackets blanks are skipped.

namespace {

class Parser {
public:
    Parser(RunState& run, ParseContext& parse, const RegDef_List& defs) : run_(run), parse_(parse), defs_(defs) {}

    void expression() {
        emit_name(parse_, token::LeftP);
        for (;;) {
            char c = next_nonblank(run_, parse_);
            if (c == '\0') break;
            unread_nonblank(run_, parse_);
            if (c == '(') group();
            else sequence();
        }
        emit_name(parse_, token::RightP);
    }

private:
    void sequence() {
        for (;;) {
            item();
            char c = peek_nonblank(run_, parse_);
            if (c == '\0' || c == ')' || c == '(') return;
        }
    }

    void group() {
        next_nonblank(run_, parse_);  // the "(" the caller saw
        TokenList::Mark first = parse_.tokens->end_mark();
        emit_name(parse_, token::LeftP);
        sequence();
        emit_name(parse_, token::RightP);
        TokenList::Mark group_last = parse_.tokens->end_mark();
        if (next_nonblank(run_, parse_) != ')') run_.report_error("expecting ')'");
        read_postfix(run_, parse_, first, group_last);
    }

    void item() {
        TokenList::Mark first = parse_.tokens->end_mark();
        atom();
        read_postfix(run_, parse_, first, parse_.tokens->end_mark());
    }

    void atom() {
        char c = next_nonblank(run_, parse_);
        switch (c) {
            case '{':
                read_reference(run_, parse_, defs_);
                break;
            case '[':
                read_bracket(run_, parse_);
                break;
            case '\\':
                // Whatever follows stands for itself, a blank or NUL included.
                emit_char(parse_, next_char(run_, parse_));
                break;
            case '|':
                emit_name(parse_, token::OrP);
                break;
            default:
                emit_char(parse_, c);
                break;
        }
    }

    RunState& run_;
    ParseContext& parse_;
    const RegDef_List& defs_;
};

}  // namespace

void read_expression(RunState& run, ParseContext& parse, const RegDef_List& defs) {
    Parser(run, parse, defs).expression();
}

void emit_char(ParseContext& parse, char c) { parse.tokens->append(std::make_unique<String>(c)); }

void emit_name(ParseContext& parse, const char* name) { parse.tokens->append(std::make_unique<String>(name)); }

}  // namespace morv
