// Code point sets and their UTF-8 form. A set of code points is a sorted list
// of disjoint ranges; utf8_sequences splits one range into sequences of byte
// ranges (one range per byte of the encoding) whose concatenations are
// exactly the UTF-8 encodings of the range's code points: no overlong form,
// no surrogate, nothing above U+10FFFF.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace morv::flex {

struct CodeRange {
    std::uint32_t lo;
    std::uint32_t hi;
};

using CodeSet = std::vector<CodeRange>;
using ByteRange = std::pair<std::uint8_t, std::uint8_t>;
using ByteRangeSequence = std::vector<ByteRange>;

inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Sorted, merged, clipped to U+0000..U+10FFFF with the surrogates
// U+D800..U+DFFF taken out.
CodeSet normalize(CodeSet set);
// Every code point of U+0000..U+10FFFF but the surrogates that is not in set
// (set normalized).
CodeSet complement(const CodeSet& set);
// The byte range sequences of the range lo..hi, in increasing order; the
// range holds no surrogate.
std::vector<ByteRangeSequence> utf8_sequences(std::uint32_t lo, std::uint32_t hi);

}  // namespace morv::flex
