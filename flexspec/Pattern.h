// A flex pattern after parsing: a graph of nodes over byte sets, kept in one
// arena and linked by index. A definition parsed once is shared by every
// pattern that names it, so the graph may be a DAG; nothing walks it by
// ownership, and destroying it is one vector.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace morv::flex {

using ByteSet = std::bitset<256>;

enum class NodeKind {
    empty,   // the empty string
    bytes,   // one byte out of a set
    seq,     // the parts one after the other
    alt,     // any one of the parts
    repeat,  // the part, min to max times (max -1: no bound)
    ref,     // a flex definition's pattern, named by `definition`
};

struct Node {
    NodeKind kind = NodeKind::empty;
    ByteSet bytes;
    std::vector<int> parts;
    int min = 0;
    int max = 0;
    int definition = -1;  // ref: index of the flex definition
};

class Pattern {
public:
    int add(Node node);
    const Node& at(int index) const { return nodes_[static_cast<size_t>(index)]; }
    int empty();
    int bytes(const ByteSet& set);
    int seq(std::vector<int> parts);
    int alt(std::vector<int> parts);
    int repeat(int part, int min, int max);
    // The number of byte positions the node stands for once every
    // repetition is spelt out, saturated at kSizeCap.
    std::uint64_t size(int index);

    static constexpr std::uint64_t kSizeCap = 1ull << 40;

private:
    std::vector<Node> nodes_;
    std::vector<std::uint64_t> sizes_;  // memo of size(); 0 for unknown
};

}  // namespace morv::flex
