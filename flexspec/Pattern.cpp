/*
 * Builds the node arena and measures it. The builders append a node and return its index, which
 * later nodes use as a link, so parts must be added before the node that holds them. size walks
 * those links and remembers each result, so a shared node is measured once.
 */
#include "flexspec/Pattern.h"

#include <algorithm>

namespace morv::flex {

int Pattern::add(Node node) {
    nodes_.push_back(std::move(node));
    // Keeps sizes_ as long as nodes_, since size uses one index for both.
    sizes_.push_back(0);
    return static_cast<int>(nodes_.size()) - 1;
}

int Pattern::empty() { return add(Node{}); }

int Pattern::bytes(const ByteSet& set) {
    Node node;
    node.kind = NodeKind::bytes;
    node.bytes = set;
    return add(std::move(node));
}

int Pattern::seq(std::vector<int> parts) {
    if (parts.empty()) return empty();
    // A single part is returned as it is, so no wrapper node is made for it.
    if (parts.size() == 1) return parts[0];
    Node node;
    node.kind = NodeKind::seq;
    node.parts = std::move(parts);
    return add(std::move(node));
}

int Pattern::alt(std::vector<int> parts) {
    if (parts.size() == 1) return parts[0];
    Node node;
    node.kind = NodeKind::alt;
    node.parts = std::move(parts);
    return add(std::move(node));
}

int Pattern::repeat(int part, int min, int max) {
    Node node;
    node.kind = NodeKind::repeat;
    node.parts = {part};
    node.min = min;
    node.max = max;
    return add(std::move(node));
}

namespace {

std::uint64_t capped(std::uint64_t value) { return std::min(value, Pattern::kSizeCap); }

}  // namespace

// Recursion depth is the nesting depth of groups and definitions, which the
// parser bounds.
std::uint64_t Pattern::size(int index) {
    auto slot = static_cast<size_t>(index);
    if (sizes_[slot] != 0) return sizes_[slot];
    const Node& node = nodes_[slot];
    std::uint64_t total = 1;
    switch (node.kind) {
        case NodeKind::empty:
        case NodeKind::bytes:
            total = 1;
            break;
        case NodeKind::seq:
        case NodeKind::alt:
            total = 0;
            for (int part : node.parts) total = capped(total + size(part));
            break;
        case NodeKind::repeat: {
            // An unbounded repeat counts its minimum, a bounded one its maximum, and both at least
            // once: {2,5} counts 5, {3,} counts 3, * counts 1.
            std::uint64_t times =
                static_cast<std::uint64_t>(node.max < 0 ? std::max(node.min, 1) : std::max(node.max, 1));
            total = capped(size(node.parts[0]) * times);
            break;
        }
        case NodeKind::ref:
            total = size(node.parts[0]);
            break;
    }
    // At least 1 is stored, because 0 means not yet measured.
    sizes_[slot] = std::max<std::uint64_t>(total, 1);
    return sizes_[slot];
}

}  // namespace morv::flex
