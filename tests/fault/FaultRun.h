// Runs morv in a directory under the preload library tests/fault/fail_call.c,
// which fails one chosen call, and reads what the run left there.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace morv::test {

// The call to fail: the function's name, which of its calls (from 1; with
// path, which of its calls on a file whose name holds that text), errno.
struct Fault {
    std::string function;
    long nth = 0;
    int error = 0;
    std::string path;
};

struct FaultOutcome {
    int status = -1;                     // exit status, or 128 + signal
    std::string out;                     // standard output
    std::string err;                     // standard error
    std::map<std::string, long> counts;  // calls per function (counting runs)
};

// Runs morv with args in dir (skeleton files from the build tree). No fault
// function: the calls are only counted. kill_after_us >= 0: SIGKILL after
// that many microseconds.
// environment: more NAME=VALUE entries for the run.
FaultOutcome run_morv(const std::string& dir, const std::vector<std::string>& args, const Fault& fault = Fault(),
                      long kill_after_us = -1, const std::vector<std::string>& environment = {});

// Every name in dir with its bytes (directories as "DIR/").
std::map<std::string, std::string> contents(const std::string& dir);

}  // namespace morv::test
