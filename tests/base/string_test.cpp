// Strings, string lists and the word splitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/String.h"
#include "base/StringList.h"
#include "base/WordSplitter.h"
#include "support/CaseNames.h"

namespace morv {
namespace {

// Joins the texts with single blanks. The walk uses the list's own cursor, which is why the
// parameter is not const, and runs it to the end, so a caller must call reset() before it walks
// the list again.
std::string texts(StringList& list) {
    std::string out;
    list.reset();
    while (String* s = list.next()) out += std::string(out.empty() ? "" : " ") + s->text();
    return out;
}

// The length counts the NUL although text() then reads as "". A copy has to take over the length,
// since measuring the text again would give 0.
TEST(String, CharacterZeroHasLengthOneAndEqualsEmpty) {
    String zero('\0');
    EXPECT_EQ(zero.length(), 1);
    EXPECT_TRUE(zero.equals(""));
    EXPECT_EQ(String(zero).length(), 1);
}

TEST(String, EqualsAndCompareAreCaseSensitiveAndUnsigned) {
    String s("LeftP");
    EXPECT_TRUE(s.equals("LeftP"));
    EXPECT_FALSE(s.equals("leftp"));
    EXPECT_EQ(s.compare("LeftP"), 0);
    EXPECT_LT(String("a").compare("b"), 0);
    // As a signed char, 0xC3 is -61 and would sort before 'a' (97); as unsigned it is 195.
    EXPECT_GT(String("\xC3").compare("a"), 0);  // bytes above 127 sort high
}

// The source is the target's own storage here, so an assign that released or overwrote it before
// copying would lose the text.
TEST(String, AssignSelfAndOwnText) {
    String s("abc");
    s.assign(s);
    EXPECT_TRUE(s.equals("abc"));
    s.assign(s.text());
    EXPECT_TRUE(s.equals("abc"));
    s.assign(String("xy"));
    EXPECT_EQ(s.length(), 2);
}

// Short texts live in the String itself, longer ones in a buffer: copies,
// assignments across that line and from a String's own tail keep the text.
TEST(String, ShortAndLongTextsThroughCopiesAndAssignments) {
    const std::vector<std::string> lengths = {
        "", "a", "LeftP", std::string(11, 'x'), std::string(12, 'y'), std::string(13, 'z'), std::string(300, 'w')};
    for (const std::string& a : lengths)
        for (const std::string& b : lengths) {
            String s(a.c_str());
            String copy(s);
            EXPECT_STREQ(copy.text(), a.c_str());
            copy.assign(b.c_str());
            EXPECT_STREQ(copy.text(), b.c_str());
            EXPECT_EQ(copy.length(), static_cast<int>(b.size()));
            String other(b.c_str());
            s = other;
            EXPECT_STREQ(s.text(), b.c_str());
            EXPECT_STREQ(other.text(), b.c_str());
            if (!b.empty()) {
                // Source and target overlap. The guard above keeps out the empty text, where
                // text() + 1 would point past the terminator.
                s.assign(s.text() + 1);  // its own tail
                EXPECT_STREQ(s.text(), b.c_str() + 1);
            }
        }
    std::vector<String> many;
    // Growing the vector relocates the Strings, so a short text kept inside the object must stay
    // right at its new address.
    for (int i = 0; i < 100; ++i) many.emplace_back(std::string(static_cast<std::size_t>(i % 20), 'q').c_str());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(many[static_cast<std::size_t>(i)].length(), i % 20);
}

TEST(StringList, DeepCopyIsIndependent) {
    StringList list;
    String* a = list.append("a");
    list.append("b");
    auto copy = list.deep_copy();
    EXPECT_EQ(texts(*copy), "a b");
    copy->reset();
    EXPECT_NE(copy->next(), a);
    // The list is source and target at once: the copying must stop at the old end, or it would
    // chase its own additions.
    copy->append_copies(*copy);
    EXPECT_EQ(texts(*copy), "a b a b");
}

TEST(StringList, UniqueAddComparesContent) {
    StringList list;
    list.append("digit");
    list.add_unique(std::make_unique<String>("digit"));
    list.add_unique_text("digit");
    list.add_unique_text("alpha");
    EXPECT_EQ(texts(list), "digit alpha");
}

// Both elements read "x", so the place comes from the pointer that append returned; true puts the
// new text behind it.
TEST(StringList, InsertByIdentity) {
    StringList list;
    String* first = list.append("x");
    list.append("x");
    list.insert(std::make_unique<String>("LeftP"), first, true);
    EXPECT_EQ(texts(list), "x LeftP x");
}

struct SplitCase {
    const char* name;
    const char* line;
    const char* word;  // null: no word
    const char* rest;
};

class WordSplitterCases : public ::testing::TestWithParam<SplitCase> {};

// A null word ends the test early, so the rest is not compared in that case.
TEST_P(WordSplitterCases, FirstWordAndRest) {
    const SplitCase& c = GetParam();
    WordSplitter splitter(c.line);
    const char* word = splitter.next_word(' ');
    if (!c.word) {
        EXPECT_EQ(word, nullptr);
        return;
    }
    ASSERT_NE(word, nullptr);
    EXPECT_STREQ(word, c.word);
    EXPECT_STREQ(splitter.rest(), c.rest);
}

// Leading blanks belong to the word, and the split falls on the first blank after other text. Just
// that one blank is dropped: "one  two" leaves " two". A line of blanks is a word, not null.
INSTANTIATE_TEST_SUITE_P(Lines, WordSplitterCases,
                         ::testing::Values(SplitCase{"Empty", "", nullptr, ""}, SplitCase{"Blanks", "   ", "   ", ""},
                                           SplitCase{"TwoBlanks", "one  two", "one", " two"},
                                           SplitCase{"LeadingBlanks", "  one two", "  one", "two"},
                                           SplitCase{"OneWord", "one", "one", ""},
                                           SplitCase{"Tab", "a\tb c", "a\tb", "c"},
                                           SplitCase{"Separator", "%% x", "%%", "x"}),
                         test::named_by(&SplitCase::name));

TEST(WordSplitter, SecondWordAfterWholeLineIsNull) {
    WordSplitter splitter("one");
    splitter.next_word(' ');
    EXPECT_EQ(splitter.next_word(' '), nullptr);
}

}  // namespace
}  // namespace morv
