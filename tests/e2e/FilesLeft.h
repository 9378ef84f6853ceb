// The names of the files in a GeneratedScanner's directory, without the
// ".stderr" its shell() keeps there: what a run left behind.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace morv::test {

inline std::set<std::string> files_left(const std::string& directory) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename() != ".stderr") names.insert(entry.path().filename().string());
    return names;
}

inline std::string quoted_morv() { return std::string("'") + MORV_EXE + "'"; }

}  // namespace morv::test
