// Numbers sets of integers (positions, old state numbers) by content: two
// sets are equal when each holds every member of the other, whatever their
// order or repetitions. Keys are the sorted, de-duplicated members, kept back
// to back in one array and found by hash; a set of one member is found by
// that member directly. The index keeps nothing of the sets' own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morv {

class SetIndex {
public:
    // The number given to a set equal to members, or -1.
    int find(const std::vector<int>& members) const { return find(members.data(), members.size()); }
    int find(const int* members, std::size_t count) const {
        if (count == 1 && is_single(members[0])) return find_single(static_cast<std::size_t>(members[0]));
        return find_key(members, count);
    }
    // Gives number to the set of members; an equal set keeps its first number.
    void add(const std::vector<int>& members, int number) { add(members.data(), members.size(), number); }
    void add(const int* members, std::size_t count, int number);

private:
    // Sixteen bytes: an index holds one entry per state of a large master.
    struct Entry {
        std::uint32_t hash;
        std::uint32_t first;  // in keys_
        std::uint32_t size;
        int number;
    };

    // The number of the set {m}, or -1; inline, as the merges ask for one
    // target at nearly every transition.
    int find_single(std::size_t m) const { return m < single_.size() ? single_[m] : -1; }
    // find for a set that is not given as one member.
    int find_key(const int* members, std::size_t count) const;
    // Sorts and de-duplicates members into key_.
    void make_key(const int* members, std::size_t count) const;
    static std::uint32_t hash_of(const std::vector<int>& key);
    // The slot of key_ (with hash): the one holding it, or the empty one where it belongs.
    std::size_t slot_of(std::uint32_t hash) const;
    bool is_key(const Entry& entry) const;
    void grow();
    static bool is_single(int member) { return member >= 0 && member < kSingleLimit; }

    static constexpr int kSingleLimit = 1 << 24;

    std::vector<int> single_;  // the number of the set {m} at m, -1 when none
    std::vector<int> keys_;
    std::vector<Entry> entries_;
    std::vector<int> slots_;  // an index into entries_, -1 for an empty slot; the size is a power of two
    mutable std::vector<int> key_;
};

}  // namespace morv
