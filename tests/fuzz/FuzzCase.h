// One generation run to try: the bytes of the specification file and the
// command-line arguments after the program name (the specification file's
// name first). Built by SpecGenerator, run by the fuzz entry point.
#pragma once

#include <string>
#include <vector>

namespace morv::fuzz {

struct FuzzCase {
    std::string specification;       // written to the file as raw bytes
    std::vector<std::string> args;   // argv[1..]; args[0] names the file
    bool keeps_temporaries = false;  // -k is among the options
};

}  // namespace morv::fuzz
