// The converter's tables: every refused construct with its message and
// place, the traps of MORV's format each with the line that avoids it, the
// notes and the morv options a file calls for.
#include <gtest/gtest.h>

#include <sstream>

#include "base/Vocabulary.h"
#include "flexspec/FlexSpec.h"

namespace morv::flex {
namespace {

// Converts a text in memory. The two names only need to agree with the expected strings below:
// in.l begins each located message, and in.morv stands in the morv command that the converted text
// quotes.
Conversion convert(const std::string& text, bool utf8 = false) {
    ConvertSettings settings;
    settings.file_name = "in.l";
    settings.morv_name = "in.morv";
    settings.utf8 = utf8;
    return convert_flex(text, settings);
}

// Gives the message as a user would read it, FILE:LINE:COLUMN: error: TEXT. An accepted file gives
// a fixed text instead, so a construct that is no longer refused shows up as a plain mismatch.
std::string refusal(const std::string& text) {
    Conversion result = convert(text);
    if (!result.refused) return "(converted)";
    return located("in.l", result.error_place, "error", result.error);
}

// The lines of the MORV file's second (definitions) or third (rules) section.
std::vector<std::string> section(const Conversion& result, int wanted) {
    std::istringstream in(result.text);
    std::vector<std::string> lines;
    std::string line;
    int separators = 0;
    while (std::getline(in, line)) {
        // A separator raises the count and is not kept itself. The header code is section 0, so
        // the definitions follow the first %% and the rules the second; a line counts as a
        // separator only when it is exactly %%.
        if (line == "%%") ++separators;
        else if (separators == wanted) lines.push_back(line);
    }
    return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

// A flex file and the full message it must give. Lines and columns count from 1: in a/b on the
// second line the slash is the second byte, hence in.l:2:2.
struct RefusedCase {
    const char* flex;
    const char* message;
};

// Several cases sit just past a limit. a{10001} is one above the largest count, while
// (a{1000}){1001} keeps both counts legal but spells out to 1000 * 1001 = 1001000 positions, above
// 1000000. [^\x01-\xff] leaves only byte 0, which MORV cannot name, so it matches no byte. The
// place is that of the construct refused, not of its rule: input() within an action is found at
// column 13.
const RefusedCase kRefused[] = {
    {"%s STRING\n%%\na ;\n", "in.l:1:1: error: start conditions (%s) are not supported"},
    {"%x COMMENT\n%%\na ;\n", "in.l:1:1: error: start conditions (%x) are not supported"},
    {"%%\n<STRING>a ;\n", "in.l:2:1: error: start conditions (<SC>) are not supported"},
    {"%%\na BEGIN(0);\n", "in.l:2:3: error: start conditions (BEGIN) are not supported"},
    {"%%\na { yy_push_state(1); }\n", "in.l:2:5: error: start conditions (yy_push_state) are not supported"},
    {"%%\na/b ;\n", "in.l:2:2: error: trailing context (/) is not supported: MORV has no lookahead"},
    {"%%\nab$ ;\n", "in.l:2:3: error: $ (end of line) is not supported: MORV has no trailing context"},
    {"%%\n^ab ;\n", "in.l:2:1: error: ^ (beginning of line) is not supported: MORV has no anchors"},
    {"%%\n<<EOF>> ;\n", "in.l:2:1: error: <<EOF>> rules are not supported: MORV ends the input itself"},
    {"%%\na REJECT;\n", "in.l:2:3: error: REJECT is not supported: MORV runs one rule per token"},
    {"%%\na yymore();\n", "in.l:2:3: error: yymore() is not supported: MORV starts every token afresh"},
    {"%%\na yyless(1);\n", "in.l:2:3: error: yyless() is not supported: MORV cannot give input back"},
    {"%%\na unput('x');\n", "in.l:2:3: error: unput() is not supported: MORV cannot give input back"},
    {"%%\na { int c = input(); }\n", "in.l:2:13: error: input() is not supported: MORV's actions cannot read ahead"},
    {"%top{\n#include <x.h>\n}\n%%\na ;\n",
     "in.l:1:1: error: %top{ } blocks are not supported: put the code in a %{ %} block"},
    {"%%\n  int depth = 0;\na ;\n",
     "in.l:2:1: error: code at the head of the rules section (locals of yylex) is not supported"},
    {"%%\n%{\nint depth;\n%}\na ;\n",
     "in.l:2:1: error: code at the head of the rules section (locals of yylex) is not supported"},
    {"%%\na ;\n  b();\n", "in.l:3:1: error: indented code between rules is not supported"},
    {"%option reentrant\n%%\na ;\n", "in.l:1:9: error: %option reentrant is not supported"},
    {"%option prefix=\"zz\"\n%%\na ;\n", "in.l:1:9: error: %option prefix=\"zz\" is not supported"},
    {"%%\nx\\0 ;\n", "in.l:2:2: error: a NUL byte cannot be matched: a MORV definition cannot name byte 0"},
    {"%%\n\\x1a ;\n",
     "in.l:2:1: error: byte 0x1a (Ctrl-Z) ends a MORV specification file: a class can hold it "
     "only together with the bytes 0x19 and 0x1b"},
    {"%%\na{10001} ;\n", "in.l:2:2: error: a repetition count above 10000"},
    {"%%\n(a{1000}){1001} ;\n",
     "in.l:2:1: error: the pattern spells out to more than 1000000 byte positions "
     "once its repetitions are written out"},
    {"%option case-insensitive\n%%\n(?-i:a) ;\n",
     "in.l:3:1: error: (?-i: ) under case-insensitive: MORV folds the whole input, so no part can keep its case"},
    {"%%\n\\u{41} ;\n", "in.l:2:1: error: \\u{...} needs --utf8 (the input read as UTF-8)"},
    {"%%\n{digit}+ ;\n", "in.l:2:1: error: undefined definition {digit}"},
    {"d {d}x\n%%\n{d} ;\n", "in.l:1:3: error: definition d refers to itself"},
    {"%%\na) ;\n", "in.l:2:2: error: unmatched ')'"},
    {"%%\n(a ;\n", "in.l:2:1: error: a group without its ')'"},
    {"%%\n[a ;\n", "in.l:2:1: error: a class [ without its ']'"},
    {"%%\n[[:alfa:]] ;\n", "in.l:2:2: error: unknown class [:alfa:]"},
    {"%%\n[z-a] ;\n", "in.l:2:2: error: a range whose end is below its start"},
    {"%%\n[^\\x01-\\xff] ;\n", "in.l:2:1: error: a class that matches no byte"},
    {"%%\n*a ;\n", "in.l:2:1: error: '*' with nothing before it to repeat"},
    {"%%\na{3,2} ;\n", "in.l:2:2: error: a repetition {n,m} with m below n"},
    {"%%\n(?#x) ;\n", "in.l:2:1: error: a rule that matches only the empty string"},
    {"%%\na {\n#ifdef X\nx();\n#endif\n}\n",
     "in.l:3:1: error: a preprocessor line inside an action: MORV writes every action on one line"},
    {"%%\na { x();\n", "in.l:2:3: error: an action { without its closing '}'"},
    {"%%\na |\n", "in.l:2:3: error: the last rule's action is '|'"},
    {"%%\n", "in.l:1:1: error: the rules section holds no rule"},
    {"d [0-9]\n", "in.l:2:1: error: the file has no %% line: flex's rules section is missing"},
    {"%%\na ;\n%%\n%% x\n", "in.l:4:1: error: a code line that begins with %% would end MORV's section there"},
    {"%frob\n%%\na ;\n", "in.l:1:1: error: unknown directive %frob"},
    {"%%\nab\\\n", "in.l:2:3: error: a backslash at the end of the pattern"},
};

TEST(FlexRefusals, EachConstructIsRefusedAtItsPlace) {
    for (const RefusedCase& c : kRefused) EXPECT_EQ(refusal(c.flex), c.message) << c.flex;
}

// The first rule is good and the second is refused, yet the text is empty: a conversion gives a
// whole file or nothing, so callers cannot pick up a half-written one.
TEST(FlexRefusals, NothingIsWrittenForARefusedFile) {
    Conversion result = convert("%%\na ;\nb REJECT;\n");
    EXPECT_TRUE(result.refused);
    EXPECT_EQ(result.text, "");
}

// One trap of MORV's format: the flex file that would run into it, and the line that proves it was
// avoided. The section numbers are those that section() takes.
struct TrapCase {
    const char* what;
    const char* flex;
    int section;         // 1 definitions, 2 rules
    const char* line;    // a line the MORV file holds
    const char* absent;  // the start of a line it must not hold, or ""
};

// Generated names are morv_c for classes and morv_g for lifted groups, with one counter for both,
// so ([ab]c)+ gives morv_c1 and then morv_g2; a change in the order of numbering changes many
// lines here. The . cases leave out the line feed, 0x0a: the class runs from 0x01 to tab, 0x09,
// and goes on at \v, 0x0b, up to 0x7f or 0xff. Names in the absent column end in a blank, so that
// a longer name with the same beginning is not taken for them.
const TrapCase kTraps[] = {
    {"a one-letter name is renamed", "D [0-9]\n%%\n{D}+ ;\n", 1, "flex_D [0-9]", "D "},
    {"a named character is renamed", "SpacE [ ]\n%%\n{SpacE} ;\n", 1, "flex_SpacE [ ]", "SpacE "},
    {"an operator name is renamed", "LeftP \\(\n%%\n{LeftP}+ ;\n", 1, "flex_LeftP [(]", "LeftP "},
    {"a class plus more begins with a reference", "eol [\\r]?[\\n]\n%%\nx{eol} ;\n", 1, "eol {morv_c1}?{morv_c2}",
     "eol ["},
    {"a lifted group begins with a reference", "%%\n([ab]c)+ ;\n", 1, "morv_g2 {morv_c1}c", ""},
    {"a literal that begins with %% is a definition", "%%\n\"%%\" ;\n", 2, "{morv_g1} ;", "%% "},
    {"a literal that begins with { is a definition", "%%\n\"{\" ;\n", 2, "{morv_g1} ;", ""},
    {"a literal with a blank is a definition", "%%\n\"a b\" ;\n", 2, "{morv_g2} ;", "a b"},
    {"a plain literal stays a literal", "%%\n\"if\" ;\n", 2, "if ;", ""},
    {"a quoted operator literal stays a literal", "%%\n\"<=\" ;\n", 2, "<= ;", ""},
    {"case-insensitive: classes in upper case", "%option case-insensitive\n%%\n[a-z_]+ ;\n", 1, "morv_c1 [A-Z_]", ""},
    {"case-insensitive: literals in upper case", "%option caseless\n%%\nif ;\n", 2, "IF ;", ""},
    {"case-sensitive (?i: ) gives both cases", "%%\n(?i:ab)c ;\n", 1, "morv_c1 [Aa]", ""},
    {"a dash at the end of a flex class", "%%\n[+-] ;\n", 1, "morv_c1 [+\\-]", ""},
    {"named characters in a class", "%%\n[\\t\\n\\r ] ;\n", 1, "morv_c1 [\\t\\n\\r ]", ""},
    {"7bit: . stops at 0x7f", "%option 7bit\n%%\n. ;\n", 1, "morv_c1 [\x01-\\t\\v-\x7f]", ""},
    {"8bit: . goes up to 0xff", "%option 8bit\n%%\n. ;\n", 1, "morv_c1 [\x01-\\t\\v-\xff]", ""},
    {"0x1a inside a range", "%%\n[\\x19-\\x1b] ;\n", 1, "morv_c1 [\x19-\x1b]", ""},
};

TEST(FlexTraps, EachTrapHasItsLine) {
    for (const TrapCase& c : kTraps) {
        Conversion result = convert(c.flex);
        // A refused file has no text to look at, so the test stops here with the converter's
        // error.
        ASSERT_FALSE(result.refused) << c.what << ": " << result.error;
        std::vector<std::string> lines = section(result, c.section);
        EXPECT_TRUE(has_line(lines, c.line)) << c.what << "\n" << result.text;
        for (const std::string& line : lines) {
            // An empty absent text must be skipped: rfind finds it at position 0 of every line,
            // and the check would fail each time.
            if (*c.absent) {
                EXPECT_NE(line.rfind(c.absent, 0), 0u) << c.what << ": " << line;
            }
        }
    }
}

// Uses names that MORV gives a meaning of its own, among them single letters and token texts such
// as HtaB, and has them refer to each other. Both the renamed definitions and the generated
// helpers must come out with names that MORV reads as plain references.
TEST(FlexTraps, NoGeneratedNameIsOneCharacterOrATokenText) {
    Conversion result = convert(
        "D [0-9]\nL [a-z]\nH [a-f0-9]\nE ([Ee][+-]?{D}+)\nHtaB \\t\nVtaB \\v\nR_REM x\n%%\n"
        "{L}({L}|{D})* ;\n{D}+{E} ;\n{H}+{HtaB}{VtaB}{R_REM} ;\n");
    ASSERT_FALSE(result.refused) << result.error;
    for (const std::string& line : section(result, 1)) {
        // A definition line is its name, a blank and its pattern, so the name ends at the first
        // blank.
        std::string name = line.substr(0, line.find(' '));
        EXPECT_GT(name.size(), 1u) << line;
        EXPECT_FALSE(token::is_token_text(name)) << line;
    }
}

// Doubling builds a count from powers of two: 1000 is 512 + 256 + 128 + 64 + 32 + 8, and 9000 lies
// below 2 to the 14th. The number of definitions therefore grows with the digits of the count in
// binary, and both rules together stay under 40 lines, where a copy for each repetition would need
// thousands of items.
TEST(FlexConversion, CountedRepetitionIsWrittenByDoubling) {
    Conversion result = convert("%%\n[ab]{1000} ;\nx{3,9000} ;\n");
    ASSERT_FALSE(result.refused) << result.error;
    EXPECT_LT(section(result, 1).size(), 40u) << result.text;
    for (const std::string& line : section(result, 1)) EXPECT_LE(line.size(), 254u) << line;
}

TEST(FlexConversion, LongLinesAreSplit) {
    std::string word(600, 'a');
    // Every third letter becomes b, which gives baabaa and so on, so the word is not one letter
    // repeated. At 600 letters it needs at least three lines of 254.
    for (size_t k = 0; k < word.size(); k += 3) word[k] = 'b';
    Conversion result =
        convert("%%\n\"" + word +
                "\"|[\\x01\\x03\\x05\\x07\\x0b\\x0e\\x10\\x12\\x14\\x16\\x18"
                "\\x1c\\x1e!#%')+-/13579;=?ACEGIKMOQSUWY\\[\\]_acegikmoqsuwy{}\\x7f\\x81\\x83"
                "\\x85\\x87\\x89\\x8b\\x8d\\x8f\\x91\\x93\\x95\\x97\\x99\\x9b\\x9d\\x9f] { return 1; }\n");
    ASSERT_FALSE(result.refused) << result.error;
    // The class counts here as well: most of its bytes have gaps between them, so ranges shorten
    // it little and it makes a long line of its own.
    for (const std::string& line : section(result, 1)) EXPECT_LE(line.size(), 254u) << line;
    // A plain word too long for a rule line is written as definitions.
    Conversion literal = convert("%%\n" + word + " { return 1; }\n");
    ASSERT_FALSE(literal.refused) << literal.error;
    // Both sections are checked, because the split moves the word out of the rule line and into
    // definitions.
    for (int wanted : {1, 2}) {
        for (const std::string& line : section(literal, wanted)) EXPECT_LE(line.size(), 254u) << line;
    }
}

TEST(FlexConversion, MultiLineAndBarActions) {
    Conversion result = convert("%%\n\"a\" |\n\"b\" {\n  count++; // one more\n  return yytext[0];\n}\n");
    ASSERT_FALSE(result.refused) << result.error;
    std::vector<std::string> rules = section(result, 2);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0], "a {   count++; /* one more */   return TRANSIT[0]; }");
    EXPECT_EQ(rules[1], "b {   count++; /* one more */   return TRANSIT[0]; }");
}

// Code from %{ %} blocks, indented lines and comments all move ahead of the first %%, in their old
// order and without the %{ %} marks. A comment opened on an indented line carries on to its end,
// even where the next line starts in the first column and would otherwise read as a definition.
TEST(FlexConversion, CodeOfTheDefinitionsSectionGoesToTheHeader) {
    Conversion result = convert(
        "%{\n#include <stdio.h>\n%}\n  int depth; /* an indented comment\nthat goes on */\n"
        "/* a comment\n   of two lines */\ndigit [0-9]\n%%\n{digit} ;\n");
    ASSERT_FALSE(result.refused) << result.error;
    EXPECT_NE(result.text.find("*/\n#include <stdio.h>\n  int depth; /* an indented comment\nthat goes on */\n"
                               "/* a comment\n   of two lines */\n%%\ndigit [0-9]\n"),
              std::string::npos)
        << result.text;
}

TEST(FlexConversion, ACommentMayFollowTheAction) {
    Conversion result = convert("%%\na { x(); } // the end\nb { y(); } /* two */\n");
    ASSERT_FALSE(result.refused) << result.error;
    EXPECT_EQ(section(result, 2), (std::vector<std::string>{"a { x(); } /* the end */", "b { y(); } /* two */"}));
    // The place is the byte right after the closing brace: that brace is at column 10, so the
    // message names column 11, not column 12 where y() starts.
    EXPECT_EQ(refusal("%%\na { x(); } y();\n"), "in.l:2:11: error: text after the '}' that ends the action");
    // A comment that the line leaves open would take the rest of the scanner into the action.
    EXPECT_EQ(refusal("%%\na { x(); } /* open\nb { y(); }\n"),
              "in.l:2:11: error: text after the '}' that ends the action");
    // A closed comment is accepted only when nothing follows it; the place is still the byte after
    // the brace.
    EXPECT_EQ(refusal("%%\na { x(); } /* a */ y();\n"), "in.l:2:11: error: text after the '}' that ends the action");
}

// An action too long for a rule line is moved to a #define in the header, and the rule keeps only
// the macro's name. The 300 blanks alone take this one past the 254 bytes that the other tests
// allow a line.
TEST(FlexConversion, LongActionsGoThroughAMacro) {
    std::string call = "{ " + std::string(300, ' ') + "return 1; }";
    Conversion result = convert("%%\nx " + call + "\n");
    ASSERT_FALSE(result.refused) << result.error;
    EXPECT_EQ(section(result, 2)[0], "x MORV_FLEX_ACTION_1");
    EXPECT_NE(result.text.find("#define MORV_FLEX_ACTION_1 { "), std::string::npos);
}

// A flex file and the morv options it calls for, in order and joined by single blanks; an empty
// text means none.
struct OptionsCase {
    const char* flex;
    const char* options;
};

// -c is there unless the file is case-insensitive. A return with a value in an action adds
// --token-codes, and handing yytext to printf adds --warning-free. A main in the user code adds
// -n, and its own return does not bring --token-codes, as it is not part of an action.
const OptionsCase kOptions[] = {
    {"%%\na ;\n", "-c"},
    {"%option case-insensitive\n%%\na ;\n", ""},
    {"%%\na return 1;\n", "-c --token-codes"},
    {"%%\na printf(\"%s\", yytext);\n", "-c --warning-free"},
    {"%%\na ;\n%%\nint main(void) { return yylex(); }\n", "-c -n"},
};

TEST(FlexConversion, MorvOptionsFollowTheFile) {
    for (const OptionsCase& c : kOptions) {
        Conversion result = convert(c.flex);
        ASSERT_FALSE(result.refused) << result.error;
        std::string options;
        for (const MorvOption& option : result.morv_options) options += (options.empty() ? "" : " ") + option.option;
        EXPECT_EQ(options, c.options) << c.flex;
        // The converted text must quote the same command as the list. The blank before the options
        // is added only when there are some, since the command otherwise ends at OUTPUT.c.
        EXPECT_NE(result.text.find("morv in.morv OUTPUT.c" + std::string(*c.options ? " " : "") + c.options),
                  std::string::npos)
            << result.text;
    }
}

// A flex file that converts, with one complete note that it must raise.
struct NoteCase {
    const char* flex;
    const char* note;
};

// A note points at the word it speaks of: in %option noyymore noreject the second option starts at
// column 18 and has a note of its own. The default rule has no text in the file, so its note is
// placed at 1:1, and the note on a renamed definition points at its pattern, column 3 for D [0-9].
const NoteCase kNotes[] = {
    {"%option noyywrap\n%%\na ;\n", "in.l:1:9: note: %option noyywrap dropped: MORV calls no yywrap"},
    {"%option noyymore noreject\n%%\na ;\n",
     "in.l:1:18: note: %option noreject dropped: REJECT itself is refused "
     "where an action uses it"},
    {"%%\na ECHO;\n", "in.l:2:3: note: ECHO writes the token to standard output (MORV has no yyout)"},
    {"%%\na yyterminate();\n",
     "in.l:2:3: note: yyterminate() ends flex's scan with 0; MORV has no such call "
     "(under --token-codes an action that returns 0 skips the token, LEXER returns 0 only "
     "at the end of the input)"},
    {"%%\na { return 0; }\n",
     "in.l:2:5: note: an action that returns 0 ends flex's scan; under --token-codes MORV "
     "skips the token and scans on (LEXER returns 0 only at the end of the input)"},
    {"%{\n#define YY_USER_ACTION x();\n%}\n%%\na ;\n",
     "in.l:2:9: note: YY_USER_ACTION is not run by MORV; MORV_LOCATION sets a bison location before each action"},
    {"%{\n#define YY_DECL int lex(void)\n%}\n%%\na ;\n",
     "in.l:2:9: note: YY_DECL is not read by MORV; #define LEXER NAME names the scanner function"},
    {"%%\na ;\n%%\nint yywrap(void) { return 1; }\n",
     "in.l:4:5: note: yywrap() is not called by MORV: INIT_LEXER starts the next input"},
    {"%%\na ;\n%%\nvoid f(FILE *f) { yyin = f; }\n",
     "in.l:4:19: note: yyin is not read by MORV: INIT_LEXER(file) names the input"},
    {"%%\na fputs(\"a\", yyout);\n", "in.l:2:14: note: yyout is not used by MORV: ECHO writes to standard output"},
    {"%%\na ;\n",
     "in.l:1:1: note: flex's default rule echoes a byte that no rule takes; MORV reports it as "
     "LINE:COLUMN: unexpected character C and skips it (MORV_UNEXPECTED changes that)"},
    {"%%\na n = yylineno;\n",
     "in.l:2:7: note: yylineno becomes LINE, the line of the token's first byte; flex's yylineno is the line "
     "after the token (it has counted the token's line feeds); END_LINE is the line of its last byte"},
    {"D [0-9]\n%%\n{D} ;\n",
     "in.l:1:3: note: definition D is written as flex_D (MORV reads a name of one character, or D, as something else)"},
};

// A file may raise further notes, so the expected one is looked for among all of them and their
// order does not matter. The full list is gathered only to be shown on a failure.
TEST(FlexConversion, DifferencesGetNotes) {
    for (const NoteCase& c : kNotes) {
        Conversion result = convert(c.flex);
        ASSERT_FALSE(result.refused) << result.error;
        bool found = false;
        std::string all;
        for (const Note& note : result.notes) {
            std::string text = located("in.l", note.place, "note", note.text);
            found = found || text == c.note;
            all += text + "\n";
        }
        EXPECT_TRUE(found) << c.note << "\namong\n" << all;
    }
}

TEST(FlexConversion, NoDefaultLeavesOutTheDefaultRuleNote) {
    Conversion result = convert("%option nodefault\n%%\na ;\n");
    ASSERT_FALSE(result.refused) << result.error;
    // The words looked for come from the default rule note in kNotes; if that wording changes,
    // this search must change with it, or it passes whatever the notes say.
    for (const Note& note : result.notes) EXPECT_EQ(note.text.find("default rule"), std::string::npos);
}

TEST(FlexConversion, JsonInTwoDefinitions) {
    // The string class names \x00 but only to exclude it, so the refusal of a NUL byte does not
    // apply: no text with byte 0 has to be matched.
    Conversion result = convert(
        "digits  [0-9]+\n"
        "string  \\\"([^\"\\\\\\x00-\\x1f]|\\\\[\"\\\\/bfnrt]|\\\\u[0-9A-Fa-f]{4})*\\\"\n"
        "%%\n"
        "[{}\\[\\]:,]  { return yytext[0]; }\n"
        "true|false|null  { return KEYWORD; }\n"
        "-?(0|[1-9][0-9]*)(\\.{digits})?([eE][-+]?{digits})?  { return NUMBER; }\n"
        "{string}  { return STRING; }\n"
        "[ \\t\\r\\n]+  ;\n");
    ASSERT_FALSE(result.refused) << result.error;
    // Five flex rules stay five rule lines. Classes, groups and alternatives that MORV's rules
    // cannot hold go to the definitions and must not add rules, as that would change the order in
    // which they compete.
    EXPECT_EQ(section(result, 2).size(), 5u);
}

}  // namespace
}  // namespace morv::flex
