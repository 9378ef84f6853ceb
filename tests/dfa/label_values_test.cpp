#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "dfa/LabelList.h"

namespace morv {
namespace {

// A list keeps values from 0 to 65535 in two bytes and widens them all when
// one outside comes, by push_back or by set_value, at any place, with its
// codes as bytes or widened by a longer label.
const int kOutside[] = {65536, -1, INT_MAX, INT_MIN, 1 << 20};

std::vector<int> values_of(const LabelList& list) {
    std::vector<int> values;
    for (const LabelEntry& entry : list) values.push_back(entry.value);
    return values;
}

std::vector<int> visited_values(const LabelList& list) {
    return list.visit_values([&](const auto* values) { return std::vector<int>(values, values + list.size()); });
}

LabelList list_of(const std::vector<int>& values, bool longer_label) {
    LabelList list;
    for (std::size_t i = 0; i < values.size(); ++i)
        list.push_back(longer_label && i == 1 ? Label("letter") : Label::of_byte(static_cast<unsigned char>('a' + i)),
                       values[i]);
    return list;
}

void expect_values(const LabelList& list, const std::vector<int>& values) {
    EXPECT_EQ(values_of(list), values);
    EXPECT_EQ(visited_values(list), values);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(list.value(i), values[i]) << i;
    EXPECT_EQ(values_of(LabelList(list)), values);
    LabelList moved = LabelList(list);
    LabelList assigned;
    assigned = std::move(moved);
    EXPECT_EQ(values_of(assigned), values);
}

TEST(LabelValuesTest, ValuesOutsideTwoBytesWidenTheListAtAnyPlace) {
    for (bool longer_label : {false, true})
        for (int outside : kOutside)
            for (std::size_t n = 1; n <= 5; ++n)
                for (std::size_t at = 0; at < n; ++at) {
                    SCOPED_TRACE(testing::Message() << longer_label << " " << outside << " " << n << " " << at);
                    std::vector<int> values;
                    for (std::size_t i = 0; i < n; ++i)
                        values.push_back(i == at ? outside : 65535 - static_cast<int>(i));
                    expect_values(list_of(values, longer_label), values);

                    std::vector<int> short_values(n, 0);
                    LabelList list = list_of(short_values, longer_label);
                    list.set_value(at, outside);
                    short_values[at] = outside;
                    expect_values(list, short_values);
                }
}

TEST(LabelValuesTest, ShortValuesSurviveReserveClearAndLongerLabels) {
    LabelList list;
    list.reserve(3);
    for (int v : {0, 65535, 7}) list.push_back(Label::of_byte('x'), v);
    list.push_back(Label("digit"), 9);
    expect_values(list, {0, 65535, 7, 9});
    list.clear();
    list.push_back(Label::of_byte('y'), 65536);
    list.push_back(Label::of_byte('z'), 3);
    expect_values(list, {65536, 3});
}

// A list made in one piece holds what the same entries pushed one by one
// hold: no entry, one, several, with values in two bytes and outside.
TEST(LabelValuesTest, ListOfBytesIsTheListPushedEntryByEntry) {
    const unsigned char bytes[] = {'a', 0, 0xff, 'z', '0'};
    const std::vector<std::vector<int>> value_sets = {{}, {7}, {65536}, {1, 2}, {0, 65535, 3, 4, 5}, {0, 1, -1, 3, 4}};
    for (const std::vector<int>& values : value_sets) {
        LabelList pushed;
        for (std::size_t k = 0; k < values.size(); ++k) pushed.push_back(Label::of_byte(bytes[k]), values[k]);
        const LabelList made = LabelList::of_bytes(bytes, values.data(), values.size());
        ASSERT_EQ(made.size(), values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            EXPECT_TRUE(made.label(k) == pushed.label(k)) << k;
            EXPECT_TRUE(made.is_byte(k));
        }
        expect_values(made, values);
        EXPECT_EQ(made.bytes() == nullptr, values.size() <= 1);
    }
}

}  // namespace
}  // namespace morv
