// The platform file layer: names whose trailing blanks are not part of the
// file opened, files that close when their owner goes, and text-mode reading,
// in which every carriage return is dropped and a Ctrl-Z byte ends the data.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "base/RunState.h"

namespace morv {

// The name actually opened for a stored name: trailing blanks removed.
std::string platform_name(const std::string& stored);

std::FILE* open_file(const std::string& stored_name, const char* mode);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Ends the run with "[MORV] Error: Open file %s error.\n" and the status.
[[noreturn]] void open_failed(RunState& run, const std::string& stored_name, int status);

// Ends the run with "[MORV] Error: file %s cannot be read: REASON\n" for the
// error number and the status (2 for a read that failed).
[[noreturn]] void read_failed(RunState& run, const std::string& name, int error, int status = 2);

// Says that a temporary file or directory of the run could not be removed,
// for the reason given, and that the next run in the directory removes it.
void report_left_behind(RunState& run, const std::string& path, const char* reason);

// Opens a file by its stored name; one that cannot be opened, or a
// directory, ends the run through open_failed.
FilePtr open_or_fail(RunState& run, const std::string& stored_name, const char* mode, int status);

// The rest of a file read as bytes; a read that fails ends the run through
// read_failed with the name.
std::string read_rest(RunState& run, std::FILE* file, const std::string& name);

// Reads a file in text mode, a line (or a piece of one) at a time.
class TextReader {
public:
    explicit TextReader(std::FILE* file) : file_(file) {}

    // Like fgets with a buffer of max_chars + 1: up to max_chars characters,
    // ending after the first line feed. False when nothing was left.
    bool read_line(std::string& line, std::size_t max_chars);
    // The next byte after text-mode translation, or EOF.
    int get();
    // The error number of a read that failed, 0 when the data simply ended.
    int error() const { return error_; }

private:
    std::FILE* file_;
    bool ended_ = false;
    int error_ = 0;
};

}  // namespace morv
