/*
 * Builds the C text of byte tests and gathers the sets that need a map. Each call of test may add
 * a set, so declaration gives the complete maps only after the last test; a set's index fixes its
 * map and bit and never changes.
 */
#include "direct/ByteTest.h"

#include <utility>

namespace morv {

namespace {

// The runs of need | allowed that hold a byte of need.
std::vector<std::pair<int, int>> runs(const ByteSet& need, const ByteSet& allowed) {
    // With need 65 and 67 and allowed 66 this gives the single run 65 to 67; a run of allowed
    // bytes alone is dropped.
    std::vector<std::pair<int, int>> found;
    ByteSet either = need | allowed;
    for (int c = 0; c < 256;) {
        if (!either[c]) {
            ++c;
            continue;
        }
        int low = c;
        bool needed = false;
        for (; c < 256 && either[c]; ++c) needed = needed || need[c];
        if (needed) found.emplace_back(low, c - 1);
    }
    return found;
}

std::string run_test(const std::string& c, std::pair<int, int> run) {
    if (run.first == run.second) return c + " == " + std::to_string(run.first);
    if (run.first == 0) return c + " <= " + std::to_string(run.second) + "u";
    // One compare does for both ends: 65 to 90 gives "c - 65u <= 25u", and a smaller byte wraps
    // round to a huge unsigned number.
    return c + " - " + std::to_string(run.first) + "u <= " + std::to_string(run.second - run.first) + "u";
}

}  // namespace

// need must hold at least one byte, as found[0] is read below.
std::string ByteMaps::test(const std::string& c, const ByteSet& need, const ByteSet& allowed) {
    std::vector<std::pair<int, int>> found = runs(need, allowed);
    if (found.size() > 2) return map_test(c, need, allowed);
    if (found.size() == 1) return run_test(c, found[0]);
    return run_test(c, found[0]) + " || " + run_test(c, found[1]);
}

std::string ByteMaps::map_test(const std::string& c, const ByteSet& need, const ByteSet& allowed) {
    const ByteSet either = need | allowed;
    std::size_t k = 0;
    while (k < sets_.size() && !((sets_[k] & need) == need && (sets_[k] & ~either).none())) ++k;
    // A set is reused if it covers need and stays within need and allowed; a new one holds need
    // alone. Index 9 reads map 1 with mask 2.
    if (k == sets_.size()) sets_.push_back(need);
    return "morv_maps[" + std::to_string(k / 8) + "][" + c + "] & " + std::to_string(1u << (k % 8));
}

std::string ByteMaps::declaration() const {
    if (sets_.empty()) return std::string();
    std::string text = "static const unsigned char morv_maps[][256] = {\n";
    for (std::size_t first = 0; first < sets_.size(); first += 8) {
        text += "{";
        for (int c = 0; c < 256; ++c) {
            unsigned bits = 0;
            // The last map may have fewer than eight sets.
            for (std::size_t k = first; k < first + 8 && k < sets_.size(); ++k)
                if (sets_[k][c]) bits |= 1u << (k - first);
            text += std::to_string(bits) + (c < 255 ? (c % 32 == 31 ? ",\n" : ",") : "");
        }
        text += "},\n";
    }
    return text + "};\n";
}

}  // namespace morv
