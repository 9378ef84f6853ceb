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
    Parser(RunState& run, ParseContext& ctx, const RegDef_List& defs) : run_(run), ctx_(ctx), defs_(defs) {}

    void expression() {
        emit_name(ctx_, "LeftP");
        for (;;) {
            char c = next_nonblank(run_, ctx_);
            if (c == '\0') break;
            unread_nonblank(run_, ctx_);
            if (c == '(') group();
            else sequence();
        }
        emit_name(ctx_, "RightP");
    }

private:
    void sequence() {
        for (;;) {
            item();
            char c = peek_nonblank(run_, ctx_);
            if (c == '\0' || c == ')' || c == '(') return;
        }
    }

    void group() {
        next_nonblank(run_, ctx_);  // the "(" the caller saw
        const String* first = ctx_.tokens->last();
        emit_name(ctx_, "LeftP");
        sequence();
        emit_name(ctx_, "RightP");
        const String* group_last = ctx_.tokens->last();
        if (next_nonblank(run_, ctx_) != ')') run_.report_error("expecting ')'");
        read_postfix(run_, ctx_, first, group_last);
    }

    void item() {
        const String* first = ctx_.tokens->last();
        atom();
        read_postfix(run_, ctx_, first, ctx_.tokens->last());
    }

    void atom() {
        char c = next_nonblank(run_, ctx_);
        switch (c) {
            case '{':
                read_reference(run_, ctx_, defs_);
                break;
            case '[':
                read_bracket(run_, ctx_);
                break;
            case '\\':
                // Whatever follows stands for itself, a blank or NUL included.
                emit_char(ctx_, next_char(run_, ctx_));
                break;
            case '|':
                emit_name(ctx_, "OrP");
                break;
            default:
                emit_char(ctx_, c);
                break;
        }
    }

    RunState& run_;
    ParseContext& ctx_;
    const RegDef_List& defs_;
};

}  // namespace

void read_expression(RunState& run, ParseContext& ctx, const RegDef_List& defs) { Parser(run, ctx, defs).expression(); }

void emit_char(ParseContext& ctx, char c) { ctx.tokens->append(std::make_unique<String>(c)); }

void emit_name(ParseContext& ctx, const char* name) { ctx.tokens->append(std::make_unique<String>(name)); }

}  // namespace morv
