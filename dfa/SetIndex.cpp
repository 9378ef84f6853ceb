/*
 * Looks up and records set numbers along two paths: a set of one in-range member indexes an array
 * directly, and other sets go through a hash table with linear probing. On the hashed path,
 * make_key first writes the normal form into the scratch key_, which slot_of and is_key then read,
 * so it must run before them. Because even find rewrites key_, concurrent lookups on one index
 * would interfere.
 */
#include "dfa/SetIndex.h"

#include <algorithm>

namespace morv {

void SetIndex::make_key(const int* members, std::size_t count) const {
    key_.assign(members, members + count);
    if (count <= 8) {
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = i; j > 0 && key_[j - 1] > key_[j]; --j) std::swap(key_[j - 1], key_[j]);
    } else {
        std::sort(key_.begin(), key_.end());
    }
    key_.erase(std::unique(key_.begin(), key_.end()), key_.end());
}

std::uint32_t SetIndex::hash_of(const std::vector<int>& key) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int member : key) {
        hash ^= static_cast<std::uint64_t>(static_cast<unsigned>(member));
        hash *= 1099511628211ull;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool SetIndex::is_key(const Entry& entry) const {
    return entry.size == key_.size() &&
           std::equal(key_.begin(), key_.end(), keys_.begin() + static_cast<long>(entry.first));
}

std::size_t SetIndex::slot_of(std::uint32_t hash) const {
    // The power-of-two size lets the mask wrap the probe, which ends because add keeps at least
    // half the slots empty.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
        int e = slots_[slot];
        if (e < 0) return slot;
        const Entry& entry = entries_[static_cast<std::size_t>(e)];
        if (entry.hash == hash && is_key(entry)) return slot;
    }
}

int SetIndex::find_key(const int* members, std::size_t count) const {
    make_key(members, count);
    // Repetitions can shrink to one member: {5, 5} becomes {5}, which add stores in single_, not
    // in the table.
    if (key_.size() == 1 && is_single(key_[0])) return find_single(static_cast<std::size_t>(key_[0]));
    if (slots_.empty()) return -1;
    int e = slots_[slot_of(hash_of(key_))];
    return e < 0 ? -1 : entries_[static_cast<std::size_t>(e)].number;
}

void SetIndex::add(const int* members, std::size_t count, int number) {
    if (count == 1 && is_single(members[0])) {
        std::size_t m = static_cast<std::size_t>(members[0]);
        if (m >= single_.size()) single_.resize(std::max(m + 1, 2 * single_.size()), -1);
        if (single_[m] < 0) single_[m] = number;
        return;
    }
    make_key(members, count);
    if (key_.size() == 1 && is_single(key_[0])) {
        int member = key_[0];
        return add(&member, 1, number);
    }
    // Growing comes before slot_of because it moves entries. With 16 slots, the ninth entry gives
    // 18 > 16 and doubles them.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    std::uint32_t hash = hash_of(key_);
    std::size_t slot = slot_of(hash);
    if (slots_[slot] >= 0) return;
    slots_[slot] = static_cast<int>(entries_.size());
    entries_.push_back(
        Entry{hash, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(key_.size()), number});
    keys_.insert(keys_.end(), key_.begin(), key_.end());
}

void SetIndex::grow() {
    slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), -1);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        // Stored keys are all distinct, so reinsertion needs just a free slot and no comparison.
        std::size_t slot = static_cast<std::size_t>(entries_[e].hash) & mask;
        while (slots_[slot] >= 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<int>(e);
    }
}

}  // namespace morv
