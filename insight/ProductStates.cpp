/*
 * Stores number sequences without duplicates and gives each an index. The numbers lie in pool_,
 * entries_ tells where each key lies and how it was reached, and slots_ finds an entry by hash,
 * stepping to the next slot on a collision.
 */
#include "insight/ProductStates.h"

#include <algorithm>

namespace morv {

ProductStates::ProductStates() : slots_(1 << 12, -1) {}

std::uint64_t ProductStates::hash(const int* key, std::size_t length) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < length; ++i) {
        h ^= static_cast<std::uint32_t>(key[i]);
        h *= 1099511628211ull;
    }
    // Brings high bits down, since the callers mask off all but the low ones.
    return h ^ (h >> 29);
}

bool ProductStates::equal(const Entry& entry, const std::vector<int>& key) const {
    return entry.length == key.size() && std::equal(key.begin(), key.end(), pool_.begin() + entry.offset);
}

// Doubles the table when it is half full, so that probes stay short.
void ProductStates::grow() {
    std::vector<int> slots(slots_.size() * 2, -1);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const Entry& entry = entries_[index];
        // Only an empty slot is sought, because the stored keys already differ from one another.
        std::size_t at = hash(pool_.data() + entry.offset, entry.length) & mask;
        while (slots[at] >= 0) at = (at + 1) & mask;
        slots[at] = static_cast<int>(index);
    }
    slots_ = std::move(slots);
}

int ProductStates::add(const std::vector<int>& key, int parent, unsigned char byte) {
    // Grows before the mask is taken, which depends on the size. With 4096 slots the 2049th key
    // triggers it, so a probe always meets an empty slot.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash(key.data(), key.size()) & mask;
    for (; slots_[at] >= 0; at = (at + 1) & mask)
        if (equal(entries_[static_cast<std::size_t>(slots_[at])], key)) return -1;
    const int index = static_cast<int>(entries_.size());
    // The entry comes before the insert because its offset is the pool's old size.
    entries_.push_back(
        Entry{static_cast<std::uint32_t>(pool_.size()), static_cast<std::uint32_t>(key.size()), parent, byte});
    pool_.insert(pool_.end(), key.begin(), key.end());
    slots_[at] = index;
    return index;
}

void ProductStates::key(int index, std::vector<int>& out) const {
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    out.assign(pool_.begin() + entry.offset, pool_.begin() + entry.offset + entry.length);
}

}  // namespace morv
