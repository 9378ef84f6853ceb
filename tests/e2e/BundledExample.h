// The bundled examples as tests read them: examples/NAME/NAME.l, its options
// (NAME/options, if any), its sample input NAME.txt and the listing NAME.out
// that the compiled scanner prints for it.
#pragma once

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {

inline const char* const kBundledExamples[] = {"calc", "clike", "keywords"};

struct BundledExample {
    explicit BundledExample(const std::string& name)
        : directory(std::string(MORV_SOURCE_DIR) + "/examples/" + name + "/"),
          spec(read_file(directory + name + ".l")),
          options(read_file(directory + "options")),
          input(directory + name + ".txt"),
          listing(read_file(directory + name + ".out")) {
        options.erase(options.find_last_not_of(" \n") + 1);
    }

    bool folds() const { return options.find("-c") == std::string::npos; }

    std::string directory;
    std::string spec;
    std::string options;  // the letter options it is generated with
    std::string input;    // path of the sample input
    std::string listing;  // what the compiled scanner prints for the input
};

}  // namespace morv::test
