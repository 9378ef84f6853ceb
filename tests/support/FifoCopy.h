// Giving a program a FIFO as an output file, in a shell command line.
#pragma once

#include <string>

namespace morv::test {

// Runs command while a background cat copies what arrives in fifo (made
// beforehand) into copy, and ends with the command's exit status once cat is
// done. The shell holds the FIFO open for reading and writing on descriptor 3
// while the command runs, so the command's open never waits for a reader.
// cat gets the FIFO by a redirection made before it drops descriptor 3, so
// its own open never waits for a writer either, however late it runs: cat
// opening the FIFO itself would wait for ever once a command that failed
// before opening it was over and the shell had closed descriptor 3.
inline std::string copying_fifo(const std::string& fifo, const std::string& copy, const std::string& command) {
    return "exec 3<>'" + fifo + "'; cat <'" + fifo + "' 3>&- >'" + copy + "' & " + command +
           "; status=$?; exec 3>&-; wait; exit $status";
}

}  // namespace morv::test
