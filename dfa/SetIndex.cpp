#include "dfa/SetIndex.h"

#include <algorithm>

namespace morv {

std::size_t SetIndex::KeyHash::operator()(const std::vector<int>& key) const {
    // FNV-1a; a 32-bit size_t (WebAssembly) keeps the low half of the basis.
    std::size_t hash = static_cast<std::size_t>(1469598103934665603ull);
    for (int member : key) {
        hash ^= static_cast<std::size_t>(static_cast<unsigned>(member));
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<int> SetIndex::key_of(const std::vector<int>& members) const {
    std::vector<int> key = members;
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
}

int SetIndex::find(const std::vector<int>& members) const {
    auto found = numbers_.find(key_of(members));
    return found == numbers_.end() ? -1 : found->second;
}

void SetIndex::add(const std::vector<int>& members, int number) { numbers_.emplace(key_of(members), number); }

}  // namespace morv
