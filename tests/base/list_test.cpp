// The cursor list: identity, insertion, removal during a walk, appends.
#include "base/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morv {
namespace {

// Checks a list of pointers that carries its own cursor: reset() puts it before the head, next()
// steps it and returns null at the end. The tests link the fixture's ints, so results are compared
// by address or as the digit string from walk(). That helper moves the list's only cursor and
// leaves it exhausted, so calling it inside a walk under test would end that walk.
struct ListFixture : ::testing::Test {
    int a = 1, b = 2, c = 3, d = 4;
    List<int> list;

    std::string walk() {
        std::string out;
        list.reset();
        while (int* v = list.next()) out += std::to_string(*v);
        return out;
    }
};

TEST_F(ListFixture, AppendPrependAndLast) {
    EXPECT_EQ(list.last(), nullptr);
    list.append(&b);
    list.prepend(&a);
    list.append(&c);
    EXPECT_EQ(walk(), "123");
    EXPECT_EQ(list.last(), &c);
}

TEST_F(ListFixture, InsertBeforeAndAfterReference) {
    list.append(&a);
    list.append(&c);
    list.insert(&b, &c, false);
    EXPECT_EQ(walk(), "123");
    list.insert(&d, &a, false);  // before the head
    EXPECT_EQ(walk(), "4123");
}

TEST_F(ListFixture, InsertAfterLastMovesTail) {
    // Inserting b after a makes b the tail, and the append that follows must link c behind b; with
    // the tail still at a, b could be lost.
    list.append(&a);
    list.insert(&b, &a, true);
    EXPECT_EQ(list.last(), &b);
    list.append(&c);
    EXPECT_EQ(walk(), "123");
}

TEST_F(ListFixture, InsertWithMissingReferenceAppends) {
    list.append(&a);
    // d was never put in the list, so the before/after flag makes no difference: b and then c go
    // to the end.
    list.insert(&b, &d, false);
    list.insert(&c, &d, true);
    EXPECT_EQ(walk(), "123");
    List<int> empty;
    empty.insert(&a, &d, true);
    EXPECT_EQ(empty.last(), &a);
}

TEST_F(ListFixture, RemoveByIdentityFirstOccurrenceOnly) {
    list.append(&a);
    list.append(&b);
    list.append(&a);
    EXPECT_EQ(list.remove(&a), &a);
    EXPECT_EQ(walk(), "21");
    EXPECT_EQ(list.remove(&d), nullptr);
    // The remaining a is the tail by now, so last() has to fall back to b.
    EXPECT_EQ(list.remove(&a), &a);
    EXPECT_EQ(list.last(), &b);
    EXPECT_EQ(list.remove(&b), &b);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.last(), nullptr);
}

TEST_F(ListFixture, RemovingTheValueJustReturnedKeepsTheWalk) {
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.reset();
    std::string seen;
    while (int* v = list.next()) {
        seen += std::to_string(*v);
        // The cursor stands on the node being removed, yet next() must still reach c.
        if (v == &b) list.remove(v);
    }
    EXPECT_EQ(seen, "123");
    EXPECT_EQ(walk(), "13");
}

TEST_F(ListFixture, AppendDuringWalkIsSeenWhileCursorStandsOnANode) {
    list.append(&a);
    list.append(&b);
    list.reset();
    std::string seen;
    while (int* v = list.next()) {
        seen += std::to_string(*v);
        if (v == &a) list.append(&c);
    }
    EXPECT_EQ(seen, "123");
    list.append(&d);  // after next() returned null: seen only after reset
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(walk(), "1234");
}

TEST_F(ListFixture, ExhaustedAndRestartedWalks) {
    list.append(&a);
    list.append(&b);
    list.reset();
    list.next();
    list.reset();  // a second walk restarts the first
    EXPECT_EQ(*list.next(), 1);
    list.next();
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
}

TEST_F(ListFixture, PopFrontAndClear) {
    list.append(&a);
    list.append(&b);
    EXPECT_EQ(list.pop_front(), &a);
    EXPECT_EQ(list.pop_front(), &b);
    EXPECT_EQ(list.pop_front(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    list.append(&c);
    list.clear();
    EXPECT_TRUE(list.empty());
    list.reset();
    EXPECT_EQ(list.next(), nullptr);
}

}  // namespace
}  // namespace morv
