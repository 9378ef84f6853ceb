// The C test of whether a byte is in a set, in the code of one state: one or
// two compares where the set is one or two runs of bytes, else a bit of a
// shared map (eight sets to a map of 256 bytes). Bytes that an earlier test
// of the state already took may be counted in or out, whichever gives the
// shorter test or a map another state has made already.
#pragma once

#include <bitset>
#include <string>
#include <vector>

namespace morv {

using ByteSet = std::bitset<256>;

class ByteMaps {
public:
    // The test of byte `c` (a C expression) for the bytes of need, which may
    // hold any of allowed as well.
    std::string test(const std::string& c, const ByteSet& need, const ByteSet& allowed);
    // The maps' declaration, "" when no test needed one.
    std::string declaration() const;

private:
    std::string map_test(const std::string& c, const ByteSet& need, const ByteSet& allowed);
    std::vector<ByteSet> sets_;
};

}  // namespace morv
