// Numbers sets of integers (positions, old state numbers) by content: two
// sets are equal when each holds every member of the other, whatever their
// order or repetitions. Keys are the sorted, de-duplicated members, found by
// hash; the index owns its keys and keeps nothing of the sets' own order.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace morv {

class SetIndex {
public:
    // The number given to a set equal to members, or -1.
    int find(const std::vector<int>& members) const;
    // Gives number to the set of members; an equal set keeps its first number.
    void add(const std::vector<int>& members, int number);

private:
    struct KeyHash {
        std::size_t operator()(const std::vector<int>& key) const;
    };
    std::vector<int> key_of(const std::vector<int>& members) const;

    std::unordered_map<std::vector<int>, int, KeyHash> numbers_;
};

}  // namespace morv
