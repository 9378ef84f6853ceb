// Builds a flex file whose every rule prints the token (rule number, line of
// its first byte, text in hexadecimal), makes one scanner of it with flex
// and one through morv-flex and morv, and runs both on the same inputs.
// The last rule, .|\n, takes every byte that no other rule takes, so both
// scanners print every byte of an input (a NUL byte, which MORV's
// definitions cannot name, never appears in the inputs).
#pragma once

#include <string>
#include <vector>

#include "support/RunDir.h"

namespace morv::test {

struct FlexCase {
    std::string name;
    std::string options;      // %option lines
    std::string definitions;  // definition lines
    std::vector<std::string> patterns;
    std::vector<std::string> inputs;
    std::vector<std::string> morv_flex_args;  // --utf8, ...
};

std::string flex_file(const FlexCase& c);

struct Comparison {
    bool built = false;
    std::string failure;  // empty when every input gave the same tokens
};

// Runs the case in dir; the flex and MORV scanners must both build.
Comparison compare_with_flex(const RunDir& dir, const FlexCase& c);

bool flex_installed();

}  // namespace morv::test
