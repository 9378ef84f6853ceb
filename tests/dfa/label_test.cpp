#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dfa/Label.h"

namespace morv {
namespace {

// Every kind of text a label holds: one byte (the high ones too), none, and
// the longer character and class names, which copies share.
const std::vector<std::string> kTexts = {"a", "\xff", std::string(1, '\0'), "", "NEWLINE", "letter"};

TEST(LabelTest, KeepsItsTextThroughCopiesMovesAndAssignments) {
    for (const std::string& text : kTexts) {
        Label label(text);
        EXPECT_EQ(label.text(), text);
        EXPECT_EQ(label.is_byte(), text.size() == 1) << text;
        Label copy = label;
        Label moved = std::move(copy);
        Label assigned("x");
        assigned = moved;
        assigned = assigned;
        { Label gone = assigned; }
        EXPECT_EQ(assigned.text(), text);
        EXPECT_EQ(label.text(), text);
        EXPECT_TRUE(assigned == label);
    }
}

TEST(LabelTest, ComparesByText) {
    for (const std::string& a : kTexts)
        for (const std::string& b : kTexts) {
            EXPECT_EQ(Label(a) == Label(b), a == b) << a << " " << b;
            EXPECT_EQ(Label(a) == b, a == b) << a << " " << b;
        }
}

}  // namespace
}  // namespace morv
