// The warnings of a run: each case a specification (definitions and rules),
// the options, and the exact lines the run writes to standard error. Nothing
// of them reaches standard output, and the exit status stays 0.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// Holds only pointers to string literals, so the copies gtest makes of a case for its parameter
// list stay valid for the whole program. A new case is one more row in kCases; no test code
// changes with it.
struct WarningCase {
    // Becomes the last part of the gtest test name, so it must be unique in the table and hold
    // only letters, digits or underscores; gtest refuses a duplicate or a name with other
    // characters, such as a blank or a dash.
    const char* name;
    const char* body;  // definitions, "%%", rules; the run adds the outer separators
    // One string with blanks between the options, as in LetterOptions; the empty string gives
    // none. The choice of -c changes the expected text: without it a definition of lower case
    // letters brings a warning of its own, as LowerCaseOnly and LowerCaseWithC show.
    const char* options;
    // Compared with the whole of standard error, so it holds every line in the order printed, each
    // with its newline. The empty string says that the run must stay silent.
    const char* err;
};

// Some warnings have a counterpart row with an empty err that marks where they must not appear,
// such as ClassGoesOn and ClassGoesOnOnlyForRules; a changed condition has to satisfy both. In a
// body \t is a real tab and \\t a backslash and a t, while messages print a tab as \t and double a
// backslash, so the rule a\d is quoted as a\\d. Long lists are cut: in HiddenBySeveral five rules
// hide {abcde}, of which the message names three and counts 2 more.
const WarningCase kCases[] = {
    {"Clean", "digit [0-9]\nnum {digit}+\n%%\n{num} return \"N\";\n+ return \"P\";\n== return \"EQ\";\n( ;\n", "", ""},
    {"TabInPattern", "digit [0-9]\n%%\n{digit}\treturn \"D\";\n", "-c",
     "spec.l:4:8: warning: rule pattern \"{digit}\\treturn\" holds a tab: only a blank ends the pattern, so the tab "
     "and what follows belong to it and the action is \"\"D\";\"; put a blank after the pattern\n"},
    {"TabInName", "digit\t[0-9]\n%%\nX ;\n", "",
     "spec.l:2:1: warning: definition \"digit\\t[0-9]\" is used by no rule, directly or through other definitions\n"
     "spec.l:2:6: warning: definition name \"digit\\t[0-9]\" holds a tab: only a blank ends the name, so the tab and "
     "what follows belong to it; put a blank after the name\n"},
    {"ReferenceWithMore", "digit [0-9]\n%%\n{digit}+ ;\n", "",
     "spec.l:4:8: warning: rule \"{digit}+\": the text after \"}\" (\"+\") is not part of the rule, which is "
     "\"{digit}\" alone; write a definition of the whole expression\n"},
    {"LiteralAsPattern", "%%\n[0-9]+ ;\n\"+\" ;\na\\d ;\n(a)* ;\n[] ;\n\"\" ;\n", "-c",
     "spec.l:3:1: warning: literal rule \"[0-9]+\" is matched as that text, character for character; for a pattern "
     "write a definition and the rule {name}\n"
     "spec.l:4:1: warning: literal rule \"\"+\"\" is matched as that text, character for character; for a pattern "
     "write a definition and the rule {name}\n"
     "spec.l:5:1: warning: literal rule \"a\\\\d\" is matched as that text, character for character; for a pattern "
     "write a definition and the rule {name}\n"
     "spec.l:6:1: warning: literal rule \"(a)*\" is matched as that text, character for character; for a pattern "
     "write a definition and the rule {name}\n"},
    {"ClassGoesOn", "digit [0-9]\nexp [eE][-+]?{digit}+\nreal {digit}+.{digit}+{exp}\n%%\n{real} ;\n", "-c",
     "spec.l:3:9: warning: class definition \"exp\" goes on after its bracket expression: the definitions that use "
     "it get one character out of all its members, while a rule {exp} gets the whole expression; write it in "
     "parentheses for an expression\n"},
    {"ClassGoesOnOnlyForRules", "blank [ \\t]+\n%%\n{blank} ;\n", "", ""},
    {"DashBeforeBracket", "sign [+-][0-9]\n%%\n{sign} ;\n", "",
     "spec.l:2:8: warning: \"-]\" makes a range up to \"]\", and the bracket expression goes on; write the \"-\" "
     "first for a minus, as in [-+]\n"},
    {"DefinedTwice", "d [0-9]\nd [A-Z]\n%%\n{d} ;\n", "",
     "spec.l:3:1: warning: definition \"d\" is defined again: references get the first definition, on line 2\n"},
    {"UnusedThroughOthers", "d [0-9]\nn {d}+\nu [A-Z]\nv {u}\n%%\n{n} ;\n", "",
     "spec.l:4:1: warning: definition \"u\" is used by no rule, directly or through other definitions\n"
     "spec.l:5:1: warning: definition \"v\" is used by no rule, directly or through other definitions\n"},
    // SpacE changes the blank of [ A], which is a use of it.
    {"TokenTextName", "SpacE [_]\nw [ A]\n%%\n{w} ;\nX{SpacE} ;\n", "",
     "spec.l:2:1: warning: definition name \"SpacE\" is one of the format's own token texts: its class replaces "
     "every label of that name (the blank members of other classes among them); choose another name\n"},
    {"TokenTextNameUnused", "HtaB [_]\nw [ A]\n%%\n{w} ;\n", "",
     "spec.l:2:1: warning: definition name \"HtaB\" is one of the format's own token texts: its class replaces "
     "every label of that name (the tab members of other classes among them); choose another name\n"
     "spec.l:2:1: warning: definition \"HtaB\" is used by no rule, directly or through other definitions\n"},
    {"HiddenBySeveral", "ab [AB]\nabcde [ABCDE]\n%%\nA ;\nB ;\n{ab} ;\nC ;\nD ;\nE ;\n{abcde} ;\n", "",
     "spec.l:7:1: warning: rule 3 \"{ab}\" can never match: rule 1 \"A\" takes \"A\" first, and rule 2 \"B\" "
     "takes \"B\" first\n"
     "spec.l:11:1: warning: rule 7 \"{abcde}\" can never match: rule 1 \"A\" takes \"A\" first, rule 2 \"B\" "
     "takes \"B\" first, rule 4 \"C\" takes \"C\" first, and 2 more rules\n"},
    {"LowerCaseOnly", "d [0-9]\nlow [a-z]\nxd x{d}\nword [A-Z][a-z]*\n%%\n{low} ;\n{xd} ;\n{word} ;\nif ;\n", "",
     // The class d replaces the d of [a-z] too, once {xd} uses it.
     "spec.l:2:1: warning: class definition \"d\" also stands for the letter d in low (line 3), word (line 5)\n"
     "spec.l:7:1: warning: rule 1 \"{low}\": its first character can only be one of the letters a to z, and without "
     "-c the input's letters arrive as upper case, so it is never passed; write the letters in upper case (or both "
     "cases), or give -c\n"
     "spec.l:8:1: warning: rule 2 \"{xd}\": its first character can only be one of the letters a to z, and without "
     "-c the input's letters arrive as upper case, so it is never passed; write the letters in upper case (or both "
     "cases), or give -c\n"
     "spec.l:9:1: warning: rule 3 \"{word}\": the character after \"A\" can only be one of the letters a to z, and "
     "without -c the input's letters arrive as upper case, so it is never passed; write the letters in upper case "
     "(or both cases), or give -c\n"},
    {"LowerCaseWithC", "low [a-z]\n%%\n{low} ;\n", "-c", ""},
    {"EmptyText", "blanks [ ]*\nnone [_]?\n%%\n{blanks} ;\n{none} ;\n", "",
     "spec.l:5:1: warning: rule 1 \"{blanks}\" matches the empty text, which the scanner never takes as a token; "
     "write + in place of * (or leave out ?) where a token needs a character\n"
     "spec.l:6:1: warning: rule 2 \"{none}\" matches the empty text, which the scanner never takes as a token; "
     "write + in place of * (or leave out ?) where a token needs a character\n"},
    {"NeverMatches", "ident [A-Z][A-Z0-9]*\nnum [0-9]+\n%%\n{ident} ;\n{num} ;\nIF ;\n12 ;\n{num} ;\n", "",
     "spec.l:7:1: warning: rule 3 \"IF\" can never match: rule 1 \"{ident}\" takes \"IF\" first\n"
     "spec.l:8:1: warning: rule 4 \"12\" can never match: rule 2 \"{num}\" takes \"12\" first\n"
     "spec.l:9:1: warning: rule 5 \"{num}\" can never match: rule 2 \"{num}\" takes \"0\" first\n"},
    {"LetterOptions", "%%\nX ;\n", "-cn -s1x -s12 -sx -no-warnings",
     "morv: warning: option \"-cn\" is read as \"-c\": \"n\" is not read (a letter option is two characters; long "
     "options begin with \"--\")\n"
     "morv: warning: option \"-s1x\" is read as \"-s1\": \"x\" is not read (a letter option is two characters; long "
     "options begin with \"--\")\n"
     "morv: warning: option \"-sx\" is read as \"-s0\": \"x\" is not read (a letter option is two characters; long "
     "options begin with \"--\")\n"
     "morv: warning: option \"-no-warnings\" is read as \"-n\": \"o-warnings\" is not read (a letter option is two "
     "characters; long options begin with \"--\")\n"},
    {"NoWarnings", "%%\n[0-9] ;\n", "--no-warnings -cn", ""},
    // A class named like one character stands for that character wherever
    // a literal rule or a definition the rules reach writes it, once some
    // rule's definition uses the class: a range and an escape write it too.
    {"ClassNamedLikeLetter", "e [eE]\nw hello\nx {e}x\nr [a-g]\\e\nu he\n%%\ntrue ;\nfalse ;\n{w} ;\n{x} ;\n{r} ;\n",
     "-c",
     "spec.l:2:1: warning: class definition \"e\" also stands for the letter e in true (line 8), false (line 9), w "
     "(line 3), r (line 5)\n"
     "spec.l:6:1: warning: definition \"u\" is used by no rule, directly or through other definitions\n"},
    // Without -c the literal rules are compared folded; definitions are not folded.
    {"ClassNamedLikeLetterFolded", "E [eE]\nx {E}\nw HELLO\nv hello\n%%\n{x} ;\ntrue ;\n{w} ;\n", "",
     "spec.l:2:1: warning: class definition \"E\" also stands for the letter E in true (line 8), w (line 4)\n"
     "spec.l:5:1: warning: definition \"v\" is used by no rule, directly or through other definitions\n"},
    // Unused, or named by rules only (whose {e} gets the members), the class replaces nothing.
    {"ClassNamedLikeLetterUnused", "e [eE]\n%%\ntrue ;\n", "-c",
     "spec.l:2:1: warning: definition \"e\" is used by no rule, directly or through other definitions\n"},
    {"ClassNamedLikeLetterNotSubstituted", "e [eE]\n%%\n{e} ;\ntrue ;\n", "-c", ""},
    // A class's member names a class taken later by that one only.
    {"ClassNamedLikeLetterInClass", "v [aeiou]\ne [eE]\nx {v}{e}\n%%\n{x} ;\n", "-c",
     "spec.l:3:1: warning: class definition \"e\" also stands for the letter e in v (line 2)\n"},
    {"ClassNamedLikeLetterInLaterClass", "v [aeiou]\ne [eE]\nx {e}{v}\n%%\n{x} ;\n", "-c", ""},
    // A character name is replaced in every class the substitution takes,
    // and in the brackets of a definition once the class itself is used.
    {"ClassNamedLikeCharacterName", "SpacE [_]\nw [ A]\nx {w}\n%%\n{x} ;\n{w} ;\n", "",
     "spec.l:2:1: warning: definition name \"SpacE\" is one of the format's own token texts: its class replaces "
     "every label of that name (the blank members of other classes among them); choose another name\n"
     "spec.l:2:1: warning: class definition \"SpacE\" also stands for the blank in w (line 3)\n"},
    {"ClassNamedLikeTabInDefinition", "HtaB [_]\nw a[\\tA]\nx {HtaB}\n%%\n{x} ;\n{w} ;\n", "-c",
     "spec.l:2:1: warning: definition name \"HtaB\" is one of the format's own token texts: its class replaces "
     "every label of that name (the tab members of other classes among them); choose another name\n"
     "spec.l:2:1: warning: class definition \"HtaB\" also stands for the tab in w (line 3)\n"},
    {"ClassNamedLikeLetterNoWarnings", "e [eE]\nx {e}\n%%\n{x} ;\ntrue ;\n", "-c --no-warnings", ""},
};

// Adds no state; the fixture exists so that INSTANTIATE_TEST_SUITE_P can bind the table to it.
// Each row then runs as a test of its own, and one wrong message does not hide the results of the
// other rows.
class Warnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, GoToStandardErrorOnly) {
    const WarningCase& c = GetParam();
    GeneratedScanner scanner;
    // The first operand has to be a std::string, as two char pointers cannot be added. For the row
    // NoWarnings the text becomes the four lines %%, %%, [0-9] ; and %%, which is no definitions,
    // one rule and an empty last section.
    Outcome r = scanner.generate(std::string("%%\n") + c.body + "%%\n", c.options);
    // The three checks are EXPECT and not ASSERT, so a run that fails outright shows its messages
    // together with the status it ended with.
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
}

// Without the name function gtest would number the rows; with it a failure reads
// Table/Warnings.GoToStandardErrorOnly/TabInName, and one row can be chosen with --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Table, Warnings, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

// The rule line has 302 characters before its newline: 300 letters, a blank and a semicolon. The
// first piece takes columns 1 to 255, so the second begins at column 256, which is the column the
// warning gives; it holds the other 45 letters and the action.
TEST(LongLine, IsReadInPieces) {
    GeneratedScanner scanner;
    Outcome r = scanner.generate("%%\n%%\n" + std::string(300, 'A') + " ;\n%%\n", "");
    // Only the first line of standard error is compared, because pieces taken as lines of their
    // own can bring further messages that are not the subject here. If nothing was printed, find
    // gives npos, adding 1 wraps it to 0, and the empty text fails the comparison.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "spec.l:3:256: warning: line longer than 254 characters: it is read in pieces of 255, each taken as a "
              "line of its own; split it\n");
}

// Runs twice with the same option, first on a specification that brings a warning and then on one
// that brings none, to show that the warning and not the option itself makes the run fail.
TEST(WarningsAsErrors, FailTheRun) {
    GeneratedScanner scanner;
    Outcome r = scanner.generate("%%\n%%\n[0-9] ;\n%%\n", "--warnings-as-errors");
    // The wording is that of the row LiteralAsPattern with "error" in place of "warning", so a
    // change to that message has to be made in both places.
    EXPECT_EQ(r.err,
              "spec.l:3:1: error: literal rule \"[0-9]\" is matched as that text, character for character; for a "
              "pattern write a definition and the rule {name}\n");
    // The exact status is checked, not just that it differs from 0, so a run that ended in some
    // other way, such as by a crash, does not pass for a refused warning.
    EXPECT_EQ(r.status, 2);
    // Has to come before the second run, which uses the same scanner and writes lexer.c.
    EXPECT_FALSE(scanner.dir().exists("lexer.c"));  // as after every failed run
    // A literal rule without pattern characters gives nothing to warn about, so the option has no
    // effect on this run.
    Outcome clean = scanner.generate("%%\n%%\nX ;\n%%\n", "--warnings-as-errors");
    EXPECT_EQ(clean.status, 0);
    // Also backs the check after the first run: it shows that lexer.c is the name a successful run
    // writes and that exists() finds it in this directory.
    EXPECT_TRUE(scanner.dir().exists("lexer.c"));
}

}  // namespace
}  // namespace morv::test
