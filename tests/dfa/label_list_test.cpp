#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dfa/LabelList.h"

namespace morv {
namespace {

// One-byte labels (the high byte and byte 0 too) between longer ones, which
// the list keeps apart from the bytes.
const std::vector<std::string> kTexts = {"a", "letter", "\xff", "", std::string(1, '\0'), "HtaB", "letter", "z"};

LabelList list_of(const std::vector<std::string>& texts) {
    LabelList list;
    for (std::size_t i = 0; i < texts.size(); ++i) list.push_back(Label(texts[i]), static_cast<int>(i) * 10);
    return list;
}

std::vector<std::pair<std::string, int>> entries_of(const LabelList& list) {
    std::vector<std::pair<std::string, int>> entries;
    for (const LabelEntry& entry : list) entries.emplace_back(entry.label.text(), entry.value);
    return entries;
}

std::vector<std::pair<std::string, int>> expected(const std::vector<std::string>& texts, int step = 10) {
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i < texts.size(); ++i) entries.emplace_back(texts[i], static_cast<int>(i) * step);
    return entries;
}

TEST(LabelListTest, KeepsEachLabelAndValueInOrder) {
    LabelList list = list_of(kTexts);
    ASSERT_EQ(list.size(), kTexts.size());
    EXPECT_EQ(entries_of(list), expected(kTexts));
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        EXPECT_EQ(list.label(i).is_byte(), kTexts[i].size() == 1) << i;
        EXPECT_TRUE(list[i].label == kTexts[i]) << i;
        EXPECT_EQ(list.value(i), static_cast<int>(i) * 10);
    }
}

TEST(LabelListTest, CopiesMovesAndAssignmentsKeepTheEntries) {
    LabelList list = list_of(kTexts);
    LabelList copy = list;
    LabelList moved = std::move(copy);
    LabelList assigned = list_of({"q"});
    assigned = moved;
    assigned = assigned;
    LabelList from_range;
    from_range.assign(list.begin(), list.end());
    for (const LabelList* each : {&list, &moved, &assigned, &from_range})
        EXPECT_EQ(entries_of(*each), expected(kTexts));

    for (std::size_t i = 0; i < assigned.size(); ++i) assigned.set_value(i, static_cast<int>(i) * 3);
    EXPECT_EQ(entries_of(assigned), expected(kTexts, 3));
    EXPECT_EQ(entries_of(list), expected(kTexts));  // the copy's values are its own

    assigned.clear();
    EXPECT_TRUE(assigned.empty());
    assigned.push_back(Label("digit"), 7);
    EXPECT_EQ(entries_of(assigned), (std::vector<std::pair<std::string, int>>{{"digit", 7}}));
}

// A list of up to one entry holds it in itself; a longer one in an array.
TEST(LabelListTest, ShortAndLongListsSurviveCopiesAndMoves) {
    for (std::size_t n = 0; n <= 4; ++n) {
        const std::vector<std::string> texts(kTexts.begin(), kTexts.begin() + static_cast<long>(n));
        LabelList list = list_of(texts);
        LabelList copy(list);
        LabelList moved(std::move(copy));
        LabelList assigned = list_of(kTexts);
        assigned = moved;
        LabelList move_assigned = list_of({"q"});
        move_assigned = std::move(assigned);
        LabelList reserved;
        reserved.reserve(n);
        for (const LabelEntry& entry : list) reserved.push_back(entry);
        for (const LabelList* each : {&list, &moved, &move_assigned, &reserved})
            EXPECT_EQ(entries_of(*each), expected(texts)) << n;
        EXPECT_TRUE(copy.empty());
        copy.push_back(Label("x"), 5);  // a moved-from list is usable again
        EXPECT_EQ(entries_of(copy), (std::vector<std::pair<std::string, int>>{{"x", 5}}));
    }
}

// Codes are held as bytes until the first longer label, which widens them
// wherever it comes; clearing a widened list makes it a list of bytes again.
TEST(LabelListTest, LongerLabelsComeAtAnyPlace) {
    const std::vector<std::string> bytes = {"a", "\xff", "z", "q", std::string(1, '\0'), "b"};
    for (std::size_t at = 0; at <= bytes.size(); ++at) {
        std::vector<std::string> texts = bytes;
        texts.insert(texts.begin() + static_cast<long>(at), "letter");
        LabelList list = list_of(texts);
        EXPECT_EQ(entries_of(list), expected(texts)) << at;
        EXPECT_EQ(list.bytes(), nullptr);
        EXPECT_EQ(entries_of(LabelList(list)), expected(texts)) << at;
        list.clear();
        for (std::size_t i = 0; i < bytes.size(); ++i) list.push_back(Label(bytes[i]), static_cast<int>(i) * 10);
        EXPECT_EQ(entries_of(list), expected(bytes)) << at;
        ASSERT_NE(list.bytes(), nullptr);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_EQ(list.bytes()[i], static_cast<unsigned char>(bytes[i][0]));
            EXPECT_EQ(list.value(i), static_cast<int>(i) * 10);
        }
    }
}

TEST(LabelListTest, AppendsAListToItself) {
    LabelList list = list_of(kTexts);
    append_all(list, list);
    std::vector<std::pair<std::string, int>> twice = expected(kTexts);
    std::vector<std::pair<std::string, int>> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(entries_of(list), twice);
}

}  // namespace
}  // namespace morv
