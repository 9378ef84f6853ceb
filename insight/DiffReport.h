// --diff's answer in words: the token streams of both scanners on the input
// the search found, the first token where they part (its position, and on
// each side its text, rule and value), or that none exists.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "compile/RunRecord.h"
#include "insight/ScanTable.h"
#include "insight/SpecDiff.h"

namespace morv {

// One token as the scanner takes it; rule 0: a byte no token starts with,
// which the scanner skips after its message.
struct ScannedToken {
    std::size_t start = 0;
    std::size_t length = 0;
    int rule = 0;
};
std::vector<ScannedToken> token_stream(const ScanTable& table, const std::string& text);

// Per rule number, the number of its action text, trimmed of blanks and
// tabs at both ends; equal texts of either record get equal numbers.
std::pair<std::vector<int>, std::vector<int>> action_numbers(const RunRecord& a, const RunRecord& b);

// The index of the first token where the streams part (by start, length or
// action number), or -1 when they are equal.
int first_difference(const std::vector<ScannedToken>& a, const std::vector<int>& actions_a,
                     const std::vector<ScannedToken>& b, const std::vector<int>& actions_b);

struct ReportedSide {
    std::string name;  // the specification as the command line gave it
    const DiffSide& side;
    const RunRecord& record;
};

// Prints the answer to out; returns false when the input of a Differs
// answer does not part the streams after all (which would be a fault).
bool print_diff(std::FILE* out, const DiffAnswer& answer, const ReportedSide& a, const ReportedSide& b);

}  // namespace morv
