#include <gtest/gtest.h>

#include <vector>

#include "dfa/ByteTable.h"
#include "dfa/DfaText.h"

namespace morv::test {
namespace {

struct Step {
    int state;
    unsigned char byte;
    int target;  // ByteTable::kNone for none
};

struct TableCase {
    const char* what;
    const char* automaton;
    bool no_case;
    std::vector<Step> steps;
    std::vector<bool> exits;  // per state
};

constexpr int kNone = ByteTable::kNone;

const TableCase kTableCases[] = {
    {"a byte's first pair wins", "0 a>1 a>2 | 1 | 2", false, {{0, 'a', 1}, {0, 'b', kNone}}, {true, false, false}},
    {"a loop back to the state", "0 x>0", false, {{0, 'x', 0}, {0, 'y', kNone}}, {true}},
    {"a byte above 127", "0 <233>>1 | 1", false, {{0, 233, 1}, {0, 'i', kNone}}, {true, false}},
    {"a named character",
     "0 LinefeeD>1 HtaB>1 | 1",
     false,
     {{0, '\n', 1}, {0, '\t', 1}, {0, 'L', kNone}},
     {true, false}},
    {"folding: a-z follow A-Z", "0 A>1 a>2 | 1 | 2", true, {{0, 'A', 1}, {0, 'a', 1}}, {true, false, false}},
    {"exact: a-z keep their own pairs", "0 A>1 a>2 | 1 | 2", false, {{0, 'A', 1}, {0, 'a', 2}}, {true, false, false}},
    {"folding: a lower-case letter without its upper case leads nowhere",
     "0 z>1 | 1",
     true,
     {{0, 'z', kNone}, {0, 'Z', kNone}},
     {false, false}},
    {"exact: a lower-case letter alone", "0 z>1 | 1", false, {{0, 'z', 1}, {0, 'Z', kNone}}, {true, false}},
    {"folding: only the letters follow",
     "0 @>1 [>1 Z>2 | 1 | 2",
     true,
     {{0, '`', kNone}, {0, '{', kNone}, {0, 'z', 2}, {0, '@', 1}},
     {true, false, false}},
    {"folding in every state", "0 Q>1 | 1 Q>0", true, {{0, 'q', 1}, {1, 'q', 0}}, {true, true}},
};

TEST(ByteTableTest, WhereEachByteLeads) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Dfa> automaton = dfa_of(c.automaton);
        const ByteTable table(*automaton, c.no_case);
        ASSERT_EQ(table.size(), static_cast<int>(c.exits.size()));
        for (const Step& step : c.steps)
            EXPECT_EQ(table.next(step.state, step.byte), step.target)
                << "state " << step.state << " byte " << int(step.byte);
        for (int s = 0; s < table.size(); ++s) EXPECT_EQ(table.exits(s), c.exits[s]) << "state " << s;
    }
}

TEST(ByteTableTest, EmptyAutomaton) {
    const ByteTable table(Dfa{}, false);
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(byte_classes(table), 1);
}

std::vector<unsigned char> every_byte() {
    std::vector<unsigned char> bytes(256);
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<unsigned char>(b);
    return bytes;
}

struct ClassCase {
    const char* what;
    std::vector<const char*> automata;
    bool no_case;
    std::vector<unsigned char> order;  // empty: bytes in number order
    std::vector<unsigned char> representatives;
};

const ClassCase kClassCases[] = {
    {"bytes with one target are one class", {"0 a>1 b>1 c>2 | 1 | 2"}, false, {}, {0, 'a', 'c'}},
    {"a class is the same target in every state", {"0 a>1 b>1 | 1 a>1 b>0"}, false, {}, {0, 'a', 'b'}},
    {"exact: a and A apart", {"0 A>1 a>2 | 1 | 2"}, false, {}, {0, 'A', 'a'}},
    {"folding: a and A together", {"0 A>1 a>2 | 1 | 2"}, true, {}, {0, 'A'}},
    {"the first byte of its class in the order", {"0 a>1 b>1 | 1"}, false, {'b', 'a', 0}, {'b', 0}},
    {"two tables: one table's split holds for both", {"0 a>1 b>1 | 1", "0 a>1 | 1"}, false, {}, {0, 'a', 'b'}},
    {"two tables: alike in both", {"0 a>1 b>1 | 1", "0 b>0 a>0"}, false, {}, {0, 'a'}},
};

TEST(ByteTableTest, ClassRepresentatives) {
    for (const ClassCase& c : kClassCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<Dfa>> automata;
        std::vector<ByteTable> tables;
        for (const char* text : c.automata) {
            automata.push_back(dfa_of(text));
            tables.emplace_back(*automata.back(), c.no_case);
        }
        std::vector<const ByteTable*> pointers;
        for (const ByteTable& table : tables) pointers.push_back(&table);
        const std::vector<unsigned char> order = c.order.empty() ? every_byte() : c.order;
        EXPECT_EQ(class_representatives(pointers, order), c.representatives);
        if (tables.size() == 1 && c.order.empty()) {
            EXPECT_EQ(byte_classes(tables[0]), static_cast<int>(c.representatives.size()));
        }
    }
}

}  // namespace
}  // namespace morv::test
