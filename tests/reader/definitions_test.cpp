// Regular definitions: the class flag, the list in file order, lookup by
// exact name, class names passed on through references, and the context
// left behind by a definition, also when an error ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reader/ReaderFixture.h"

namespace morv::test {
namespace {

using Definitions = ReaderFixture;

TEST_F(Definitions, ClassFlagComesFromTheFirstNonBlankCharacter) {
    struct FlagCase {
        const char* rest;
        int is_class;
    };
    const FlagCase cases[] = {
        {"[a]", 1}, {"   [a]", 1}, {"[a]x*", 1}, {"a[b]", 0}, {"\\[a]", 0}, {"", 0}, {"   ", 0}, {"\t[a]", 0},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::string("rest <<") + c.rest + ">>");
        EXPECT_EQ(define("d", c.rest).is_class, c.is_class);
    }
}

TEST_F(Definitions, EmptyRestGivesAnEmptyGroup) {
    const RegDef& definition = define("empty", "");
    EXPECT_EQ(token_texts(definition.tokens), "LeftP RightP");
    EXPECT_TRUE(definition.class_names.empty());
    EXPECT_EQ(messages(), "");
}

TEST_F(Definitions, ListKeepsFileOrderAndNameAsGiven) {
    define("one", "1");
    define("  two", "2");
    define("three", "3");
    ASSERT_EQ(defs.size(), 3);
    EXPECT_STREQ(defs.at(0).name.text(), "one");
    EXPECT_STREQ(defs.at(1).name.text(), "  two");
    EXPECT_STREQ(defs.at(2).name.text(), "three");
    EXPECT_EQ(defs.lookup("  two"), &defs.at(1));
}

TEST_F(Definitions, NameDefinedTwiceFindsTheFirst) {
    define("x", "a");
    define("x", "b");
    EXPECT_EQ(defs.size(), 2);
    const RegDef* found = defs.lookup(String("x"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &defs.at(0));
    EXPECT_EQ(token_texts(define("y", "{x}").tokens), "LeftP LeftP a RightP RightP");
    EXPECT_EQ(messages(), "");
}

TEST_F(Definitions, NamesAreComparedWithCase) {
    define("Digit", "[0-9]");
    EXPECT_NE(defs.lookup("Digit"), nullptr);
    EXPECT_EQ(defs.lookup("digit"), nullptr);
    EXPECT_EQ(defs.lookup("DIGIT"), nullptr);
    EXPECT_EQ(defs.lookup("Digi"), nullptr);
    define("d", "{digit}");
    EXPECT_EQ(messages(), report("Unkown definition name digit\n", 7));
}

TEST_F(Definitions, DefinitionCannotReferToItselfOrLaterOnes) {
    const RegDef& self = define("self", "a{self}");
    EXPECT_EQ(token_texts(self.tokens), "LeftP a RightP");
    define("early", "{late}");
    define("late", "b");
    EXPECT_EQ(messages(), report("Unkown definition name self\n", 7) + report("Unkown definition name late\n", 6));
}

// A class keeps the classes its own text names; referring to it records
// only its name. An expression passes all of its class names on, once each.
TEST_F(Definitions, ClassNamesThroughReferences) {
    define("digit", "[0-9]");
    const RegDef& mixed = define("mixed", "[x]{digit}");
    EXPECT_EQ(mixed.is_class, 1);
    EXPECT_EQ(token_texts(mixed.class_names), "digit");
    EXPECT_EQ(token_texts(define("uses_class", "{mixed}{mixed}").class_names), "mixed");
    define("expr", "{digit}z");
    EXPECT_EQ(token_texts(define("outer", "{mixed}{expr}{digit}").class_names), "mixed digit");
    EXPECT_EQ(messages(), "");
}

// A class token is just its name, so a short or operator-like class name
// reads downstream as that character or operator.
TEST_F(Definitions, ClassNameBecomesTheOperandText) {
    define("x", "[ab]");
    define("OrP", "[cd]");
    const RegDef& user = define("user", "{x}{OrP}");
    EXPECT_EQ(token_texts(user.tokens), "LeftP x OrP RightP");
    EXPECT_EQ(token_texts(user.class_names), "x OrP");
}

// A reference shares the tokens of the definition it names: the user stores
// only its own two parentheses, and "+" shares them once more.
TEST_F(Definitions, ReferencedTokensAreSharedNotCopied) {
    const RegDef& base = define("base", "ab");
    const RegDef& user = define("user", "{base}+");
    EXPECT_EQ(token_texts(user.tokens), "LeftP LeftP a b RightP LeftP a b RightP StarP RightP");
    EXPECT_EQ(base.tokens.stored(), 4u);
    EXPECT_EQ(user.tokens.stored(), 3u);
    EXPECT_EQ(user.tokens.length(), 11u);
}

// Each link of a chain refers to the one before: what the chain stores grows
// with its length, though the last link's expression holds every link's tokens.
TEST_F(Definitions, ChainOfDefinitionsStoresTokensLinearInItsLength) {
    const int kLinks = 1000;
    define("c0", "ab");
    std::size_t stored = defs.at(0).tokens.stored();
    for (int i = 1; i < kLinks; ++i) {
        define("c" + std::to_string(i), "{c" + std::to_string(i - 1) + "}x?");
        stored += defs.at(i).tokens.stored();
    }
    EXPECT_EQ(messages(), "");
    // LeftP, the shared link, LeftP LeftP x RightP OrP EpsiloN RightP, RightP.
    EXPECT_EQ(stored, 4u + 9u * (kLinks - 1));
    EXPECT_EQ(defs.at(kLinks - 1).tokens.length(), stored);
}

TEST_F(Definitions, ColumnStartsAtZeroForEachDefinition) {
    define("a", "{nope}");
    EXPECT_EQ(run.column, 6);
    define("b", "(");
    EXPECT_EQ(messages(), report("Unkown definition name nope\n", 6) + report("expecting ')'", 1));
    EXPECT_EQ(parse.tokens, nullptr);
    EXPECT_EQ(parse.class_names, nullptr);
}

TEST_F(Definitions, ErrorsLeaveTheDefinitionMade) {
    const RegDef& definition = define("d", "a(b");
    EXPECT_EQ(token_texts(definition.tokens), "LeftP a LeftP b RightP RightP");
    EXPECT_EQ(run.exit_status(), 2);
    EXPECT_EQ(messages(), report("expecting ')'", 3));
}

// Each definition uses the one before twice, so lengths double; the first
// past the limit ends the run, though the chain stores almost nothing.
TEST_F(Definitions, ExpressionPastTheLimitEndsTheRun) {
    define("e0", "ab");
    int i = 1;
    try {
        for (; i < 40; ++i) {
            std::string before = "{e" + std::to_string(i - 1) + "}";
            define("e" + std::to_string(i), before + before);
        }
        FAIL() << "the run should have ended";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.status, 2);
    }
    EXPECT_EQ(defs.size(), i);
    EXPECT_LE(defs.at(i - 1).tokens.length(), kLongestExpression);
    EXPECT_GT(2 * defs.at(i - 1).tokens.length() + 2, kLongestExpression);
    EXPECT_EQ(messages(), "[MORV] Error: expression of e" + std::to_string(i) + " is longer than " +
                              std::to_string(kLongestExpression) + " tokens at line 3\n");
}

TEST_F(Definitions, ExitOnErrorStopsAtTheFirstReport) {
    run.options.exit_on_error = true;
    try {
        add_definition(run, parse, defs, "d", "[]]{x}");
        FAIL() << "the run should have ended";
    } catch (const FatalExit& exit) {
        EXPECT_EQ(exit.status, 2);
    }
    EXPECT_EQ(messages(), report("expecting a character", 2));
    EXPECT_EQ(defs.size(), 0);
    EXPECT_EQ(parse.tokens, nullptr);
    EXPECT_EQ(parse.class_names, nullptr);
}

}  // namespace
}  // namespace morv::test
