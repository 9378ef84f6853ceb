// A file the run writes, with every write, flush and close checked: the first
// failure prints "[MORV] Error: cannot write NAME: REASON" and ends the run (2).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "base/PrintfFormat.h"
#include "base/RunState.h"
#include "base/TextFile.h"

namespace morv {

// Prints "[MORV] Error: cannot write NAME: REASON" for the error number and
// ends the run with status 2.
[[noreturn]] void write_failed(RunState& run, const std::string& name, int error);

class OutputFile {
public:
    // name is the file as the user or the format names it, for the message.
    OutputFile(RunState& run, FilePtr file, std::string name)
        : run_(run), file_(std::move(file)), name_(std::move(name)) {}

    void write(std::string_view text);
    void print(const char* format, ...) MORV_PRINTF_FORMAT(2, 3);
    void flush();
    // Flushes what was written and goes back to the start, for reading it;
    // a seek that fails ends the run ("[MORV] Error: file NAME cannot be
    // read: REASON", status 2).
    void rewind();
    // The offset the next write goes to; a failure ends the run as a write error.
    long position();
    // The whole file, read from its start after a rewind().
    std::string read_back();
    // Closes the file; the failure of its last flush ends the run as well.
    void close();

    std::FILE* get() const { return file_.get(); }
    const std::string& name() const { return name_; }

    // Reports the failure of the call that just set errno and ends the run.
    [[noreturn]] void fail();

private:
    RunState& run_;
    FilePtr file_;
    std::string name_;
};

}  // namespace morv
