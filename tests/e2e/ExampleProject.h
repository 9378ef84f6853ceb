// A bundled example project built as a user builds it: MORV installed into
// prefix/ of the scanner's directory (once), the project configured into
// build/ with find_package(MORV) (Ninja where it is there) and built.
#pragma once

#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {

// Builds the project in folder with the given CMake arguments; a failed
// configure gives its log as the standard output.
inline Outcome build_example(const GeneratedScanner& scanner, const std::string& folder,
                             const std::string& arguments = "") {
    Outcome installed = scanner.shell("test -d prefix || cmake --install '" + std::string(MORV_BINARY_DIR) +
                                      "' --prefix prefix >/dev/null");
    if (installed.status != 0) return installed;
    std::string generator = scanner.shell("command -v ninja").status == 0 ? "-G Ninja" : "";
    Outcome configured = scanner.shell("rm -rf build && cmake -S '" + folder + "' -B build " + generator +
                                       " -DCMAKE_PREFIX_PATH=$PWD/prefix " + arguments +
                                       " >configure.log 2>&1 || { cat configure.log; exit 1; }");
    if (configured.status != 0) return configured;
    return scanner.shell("cmake --build build -j4");
}

}  // namespace morv::test
