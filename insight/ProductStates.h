// The states of --diff's product search, each a short sequence of numbers
// (see insight/SpecDiff.cpp for what they say), made once each: the keys
// are kept end to end in one pool and found again through an open-addressed
// table of their indices. Each state also keeps the state it was first
// reached from and the byte that led there, so that a path reads back as
// its input. Indices count from 0 in the order the states were added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morv {

class ProductStates {
public:
    ProductStates();

    // Adds the key with the state it was reached from (-1: none) and the
    // byte; returns its index, or -1 when that key is already there.
    int add(const std::vector<int>& key, int parent, unsigned char byte);

    std::size_t size() const { return entries_.size(); }
    // The key of state index, into out.
    void key(int index, std::vector<int>& out) const;
    int parent(int index) const { return entries_[static_cast<std::size_t>(index)].parent; }
    unsigned char byte(int index) const { return entries_[static_cast<std::size_t>(index)].byte; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        int parent;
        unsigned char byte;
    };

    static std::uint64_t hash(const int* key, std::size_t length);
    bool equal(const Entry& entry, const std::vector<int>& key) const;
    void grow();

    std::vector<int> pool_;
    std::vector<Entry> entries_;
    std::vector<int> slots_;  // entry indices, -1 where empty; the size is a power of 2
};

}  // namespace morv
