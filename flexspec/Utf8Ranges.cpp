#include "flexspec/Utf8Ranges.h"

#include <algorithm>

namespace morv::flex {

namespace {

constexpr std::uint32_t kSurrogateLo = 0xD800;
constexpr std::uint32_t kSurrogateHi = 0xDFFF;

int encode(std::uint32_t c, std::uint8_t* out) {
    if (c < 0x80) {
        out[0] = static_cast<std::uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
        out[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<std::uint8_t>(0xF0 | (c >> 18));
    out[1] = static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

// note [utf8 split]
// A range whose ends have encodings of one length, and whose code points
// differ only in the trailing bytes that run over their whole 0x80..0xBF
// span, is one byte-range sequence. Otherwise it is split: first where the
// encoded length changes, then at the largest boundary of 6-bit blocks
// where its lower end does not start a block or its upper end does not
// finish one. The pieces are produced in increasing order.
void split(std::uint32_t lo, std::uint32_t hi, std::vector<ByteRangeSequence>& out) {
    if (lo > hi) return;
    for (std::uint32_t edge : {0x7Fu, 0x7FFu, 0xFFFFu}) {
        if (lo <= edge && hi > edge) {
            split(lo, edge, out);
            split(edge + 1, hi, out);
            return;
        }
    }
    if (hi >= 0x80) {
        for (int i = 1; i <= 3; ++i) {
            std::uint32_t mask = (1u << (6 * i)) - 1;
            if ((lo & ~mask) == (hi & ~mask)) continue;
            if ((lo & mask) != 0) {
                split(lo, lo | mask, out);
                split((lo | mask) + 1, hi, out);
                return;
            }
            if ((hi & mask) != mask) {
                split(lo, (hi & ~mask) - 1, out);
                split(hi & ~mask, hi, out);
                return;
            }
        }
    }
    std::uint8_t a[4], b[4];
    int length = encode(lo, a);
    encode(hi, b);
    ByteRangeSequence sequence;
    for (int k = 0; k < length; ++k) sequence.emplace_back(a[k], b[k]);
    out.push_back(std::move(sequence));
}

}  // namespace

CodeSet normalize(CodeSet set) {
    std::sort(set.begin(), set.end(), [](const CodeRange& x, const CodeRange& y) { return x.lo < y.lo; });
    CodeSet merged;
    for (CodeRange range : set) {
        if (range.lo > kMaxCodePoint || range.lo > range.hi) continue;
        range.hi = std::min(range.hi, kMaxCodePoint);
        if (!merged.empty() && range.lo <= merged.back().hi + 1)
            merged.back().hi = std::max(merged.back().hi, range.hi);
        else merged.push_back(range);
    }
    CodeSet result;
    for (CodeRange range : merged) {
        if (range.hi < kSurrogateLo || range.lo > kSurrogateHi) {
            result.push_back(range);
            continue;
        }
        if (range.lo < kSurrogateLo) result.push_back({range.lo, kSurrogateLo - 1});
        if (range.hi > kSurrogateHi) result.push_back({kSurrogateHi + 1, range.hi});
    }
    return result;
}

CodeSet complement(const CodeSet& set) {
    CodeSet result;
    std::uint32_t next = 0;
    for (CodeRange range : set) {
        if (range.lo > next) result.push_back({next, range.lo - 1});
        next = range.hi + 1;
    }
    if (next <= kMaxCodePoint) result.push_back({next, kMaxCodePoint});
    return normalize(result);
}

std::vector<ByteRangeSequence> utf8_sequences(std::uint32_t lo, std::uint32_t hi) {
    std::vector<ByteRangeSequence> out;
    split(lo, hi, out);
    return out;
}

}  // namespace morv::flex
