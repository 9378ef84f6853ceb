// The expression reader as tables: expression text -> token texts, the class
// names it records and the messages it prints (with their columns).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/ExpressionReader.h"
#include "tests/reader/ReaderFixture.h"

namespace morv::test {
namespace {

// Feeds expression texts to the reader through add_definition and compares the tokens, class
// names, reports and final column with literals. The table tests pass their cases to check(),
// which defines each one as t on a fixture that already holds four definitions for references to
// find. The cases of a test share one run, definition list and message stream, and messages()
// empties the stream between them, so a report counts for one case. The later tests look at the
// Strings themselves and at the emit functions.
struct Case {
    std::string text;
    std::string tokens;
    std::string class_names = "";
    std::string messages = "";
};

// Definitions every case may refer to.
class ExpressionReader : public ReaderFixture {
protected:
    // The order matters: pair refers to digit and alpha, and a reference finds only definitions
    // already in the list. digit and alpha start with '[' and so are classes, which a reference
    // turns into one token, their name; pair and Word give their own tokens instead.
    ExpressionReader() {
        define("digit", "[0-9]");
        define("alpha", "[ab]");
        define("pair", "{alpha}{digit}");
        define("Word", "xy");
        messages();
    }

    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE("expression text <<" + c.text + ">>");
            // Each case adds another t and gets the newest back, but lookup finds the first one,
            // so a case should not refer to {t}.
            const RegDef& definition = define("t", c.text);
            EXPECT_EQ(token_texts(definition.tokens), c.tokens);
            EXPECT_EQ(token_texts(definition.class_names), c.class_names);
            EXPECT_EQ(messages(), c.messages);
            // Reading goes on to the end of the text even after a report: "(a(b))" is reported at
            // column 3 and still ends at column 6.
            EXPECT_EQ(run.column, static_cast<int>(c.text.size()));
        }
    }
};

TEST_F(ExpressionReader, OperatorsAndGroups) {
    // '+' writes its operand a second time and adds StarP, so "ab+" gives a b b StarP; '?' wraps
    // the operand in an alternation with EpsiloN. Groups do not nest: in "((a))" the second '('
    // and the last ')' are operands, and in "(a(b))" the second '(' ends the group with a report.
    check({
        {"", "LeftP RightP"},
        {"   ", "LeftP RightP"},
        {"a b", "LeftP a b RightP"},
        {"a\tb", "LeftP a \t b RightP"},
        {"a|b", "LeftP a OrP b RightP"},
        {"a*", "LeftP a StarP RightP"},
        {"a**", "LeftP a StarP * RightP"},
        {"a*?", "LeftP a StarP ? RightP"},
        {"ab+", "LeftP a b b StarP RightP"},
        {"a ?", "LeftP LeftP LeftP a RightP OrP EpsiloN RightP RightP"},
        {"(a)*", "LeftP LeftP a RightP StarP RightP"},
        {"(ab)+", "LeftP LeftP a b RightP LeftP a b RightP StarP RightP"},
        {"(ab)?", "LeftP LeftP LeftP LeftP a b RightP RightP OrP EpsiloN RightP RightP"},
        {"x(a|b)?", "LeftP x LeftP LeftP LeftP a OrP b RightP RightP OrP EpsiloN RightP RightP"},
        {"((a))", "LeftP LeftP ( a RightP ) RightP"},
        {"(a(b))", "LeftP LeftP a RightP b ) ) RightP", "", report("expecting ')'", 3)},
        {"()", "LeftP LeftP ) RightP RightP", "", report("expecting ')'", 2)},
        {"a)", "LeftP a ) RightP"},
        {"+*", "LeftP + StarP RightP"},
        {"a(", "LeftP a LeftP  RightP RightP", "", report("expecting ')'", 2)},
        {"(ab", "LeftP LeftP a b RightP RightP", "", report("expecting ')'", 3)},
    });
}

TEST_F(ExpressionReader, EscapesOutsideBrackets) {
    // A backslash out here only makes the next character an operand, so an escaped n is the
    // letter, not LinefeeD, and an escaped blank is kept where a bare one is skipped.
    check({
        {"\\n", "LeftP n RightP"},
        {"\\ ", "LeftP   RightP"},
        {"a\\ b", "LeftP a   b RightP"},
        {"\\(\\*", "LeftP ( * RightP"},
        {"\\|", "LeftP | RightP"},
        {"a\\", "LeftP a  RightP"},
    });
}

TEST_F(ExpressionReader, BracketClasses) {
    // A range adds the characters after its lower bound, up to the upper one, so "[z-a]" adds
    // nothing to z. In "[a-c-e]" the second range counts from a again: a, then b c, then b c d e.
    // In "[a-]" the ']' is taken as the upper bound, which leaves the class unclosed at column 4.
    check({
        {"[a-c]+x", "LeftP LeftP a OrP b OrP c RightP LeftP a OrP b OrP c RightP StarP x RightP"},
        {"[ ]", "LeftP LeftP SpacE RightP RightP"},
        {"[\\ ]", "LeftP LeftP   RightP RightP"},
        {"[\\n\\r\\f\\t\\v]", "LeftP LeftP LinefeeD OrP CreturN OrP FormfeeD OrP HtaB OrP VtaB RightP RightP"},
        {"[\\]\\-]", "LeftP LeftP ] OrP - RightP RightP"},
        {"[-a]", "LeftP LeftP - OrP a RightP RightP"},
        {"[a-]", "LeftP LeftP a RightP RightP", "", report("Expecting ']'", 4)},
        {"[z-a]", "LeftP LeftP z RightP RightP"},
        {"[a-c-e]", "LeftP LeftP a OrP b OrP c OrP b OrP c OrP d OrP e RightP RightP"},
        {"[\x1f-!]", "LeftP LeftP \x1f OrP SpacE OrP ! RightP RightP"},
        {"[( )]", "LeftP LeftP ( OrP SpacE OrP ) RightP RightP"},
        {"[]a]", "LeftP LeftP ] OrP a RightP RightP", "", report("expecting a character", 2)},
        {"[]x", "LeftP LeftP ] OrP x RightP RightP", "",
         report("expecting a character", 2) + report("Expecting ']'", 3)},
        {"[", "LeftP LeftP [ RightP RightP", "", report("expecting a character", 1) + report("Expecting ']'", 1)},
        {"[ab", "LeftP LeftP a OrP b RightP RightP", "", report("Expecting ']'", 3)},
        {"[a\\", "LeftP LeftP a OrP  RightP RightP", "", report("Expecting ']'", 3)},
    });
}

// Escaped bounds stand for what their escape denotes; bounds are bytes 0-255.
TEST_F(ExpressionReader, RangeBounds) {
    // The lower bound is written by its escape's name, but what the range adds is raw: tab to
    // newline is 9 to 10, giving HtaB and then the character 10. Bytes above 127 must compare as
    // unsigned, and a range up to 255 must still end.
    check({
        {"[\\t-\\n]", "LeftP LeftP HtaB OrP \n RightP RightP"},
        {"[\\a-c]", "LeftP LeftP a OrP b OrP c RightP RightP"},
        {"[a-\\c]", "LeftP LeftP a OrP b OrP c RightP RightP"},
        {"[\\n-\\t]", "LeftP LeftP LinefeeD RightP RightP"},
        {"[~-\x81]", "LeftP LeftP ~ OrP \x7f OrP \x80 OrP \x81 RightP RightP"},
        {"[\xfe-\xff]", "LeftP LeftP \xfe OrP \xff RightP RightP"},
        {"[a-", "LeftP LeftP a RightP RightP", "", report("Expecting ']'", 3)},
        {"[a-\\", "LeftP LeftP a RightP RightP", "", report("Expecting ']'", 4)},
    });
}

TEST_F(ExpressionReader, References) {
    // A class name is recorded once, at its first use, so "{digit}{pair}" records digit alpha
    // although digit occurs twice. Blanks inside the braces are not part of the name.
    check({
        {"{digit}", "LeftP digit RightP", "digit"},
        {"{digit}+", "LeftP digit digit StarP RightP", "digit"},
        {"{digit}?", "LeftP LeftP LeftP digit RightP OrP EpsiloN RightP RightP", "digit"},
        {"{digit}{alpha}{digit}", "LeftP digit alpha digit RightP", "digit alpha"},
        {"{pair}x", "LeftP LeftP alpha digit RightP x RightP", "alpha digit"},
        {"{digit}{pair}", "LeftP digit LeftP alpha digit RightP RightP", "digit alpha"},
        {"{pair}+", "LeftP LeftP alpha digit RightP LeftP alpha digit RightP StarP RightP", "alpha digit"},
        {"{Word}", "LeftP LeftP x y RightP RightP"},
        {"{ Wo rd }", "LeftP LeftP x y RightP RightP"},
        {"[{]{digit}", "LeftP LeftP { RightP digit RightP", "digit"},
    });
}

TEST_F(ExpressionReader, UnknownReferences) {
    const std::string unknown = "Unkown definition name ";
    // An unknown name adds no token, so in "a{zz}+" the operand that '+' repeats is still a. The
    // column is the one just after the closing brace.
    check({
        {"{word}", "LeftP RightP", "", report(unknown + "word\n", 6)},
        {"{no such}", "LeftP RightP", "", report(unknown + "nosuch\n", 9)},
        {"{}", "LeftP RightP", "", report(unknown + "\n", 2)},
        {"a{zz}+", "LeftP a a StarP RightP", "", report(unknown + "zz\n", 5)},
        {"a{zz}?", "LeftP a LeftP LeftP RightP OrP EpsiloN RightP RightP", "", report(unknown + "zz\n", 5)},
    });
}

TEST_F(ExpressionReader, ReferenceWithoutClosingBrace) {
    // The name is still looked up when the text ends first, so digit resolves, and zz gets a
    // second report at the same column.
    check({
        {"{digit", "LeftP digit RightP", "digit", report("expecting '}'", 6)},
        {"a{zz ", "LeftP a RightP", "", report("expecting '}'", 5) + report("Unkown definition name zz\n", 5)},
    });
}

// The report of an unknown name takes two lines: the name ends the first.
TEST_F(ExpressionReader, UnknownNameReportTakesTwoLines) {
    define("t", "{nope}");
    EXPECT_EQ(messages(), "[MORV] Error: Unkown definition name nope\n at line 3 column 6\n");
}

// A name that fills a whole specification line is reported in full.
TEST_F(ExpressionReader, LongUnknownNameIsReportedWhole) {
    std::string name(252, 'n');
    define("t", "{" + name + "}");
    // 252 letters and two braces put the column at 254.
    EXPECT_EQ(messages(), report("Unkown definition name " + name + "\n", 254));
}

// The code-0 operand is a one-character String whose text is empty.
TEST_F(ExpressionReader, TrailingBackslashGivesCodeZeroOperand) {
    const RegDef& definition = define("t", "\\");
    std::vector<const String*> tokens;
    definition.tokens.for_each([&](const String* s) { tokens.push_back(s); });
    ASSERT_EQ(tokens.size(), 3u);
    const String* operand = tokens[1];
    // The length is what tells this operand from an empty String, as the text looks the same for
    // both.
    EXPECT_EQ(operand->length(), 1);
    EXPECT_STREQ(operand->text(), "");
    EXPECT_EQ(messages(), "");
}

// A definition's own tokens, the copies "+" makes included, are Strings of
// their own; a referenced definition's tokens are shared (Definitions tests).
TEST_F(ExpressionReader, OwnTokensAreDistinctStrings) {
    const RegDef& definition = define("t", "(ab)+c?");
    std::vector<const String*> seen;
    definition.tokens.for_each([&](const String* s) {
        for (const String* other : seen) EXPECT_NE(s, other);
        seen.push_back(s);
    });
    // LeftP, four tokens for the group, four for its copy, StarP, seven for "c?" and RightP make
    // 18.
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(definition.tokens.stored(), 18u);
}

TEST_F(ExpressionReader, EmitAppendsNewTokens) {
    TokenList tokens;
    // The emit functions append to the list that the context points at, so it has to be set before
    // the first call.
    parse.tokens = &tokens;
    emit_name(parse, "LeftP");
    emit_char(parse, 'I');
    emit_char(parse, ' ');
    emit_name(parse, "RightP");
    EXPECT_EQ(token_texts(tokens), "LeftP I   RightP");
    // The list is local to this test, so the context must not keep pointing at it.
    parse.tokens = nullptr;
}

}  // namespace
}  // namespace morv::test
