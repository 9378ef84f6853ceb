/*
 * Opens files under their blank-trimmed names and reads them raw or as translated text. A failed
 * open or read is reported under the name passed in and ends the run through run.fatal. TextReader
 * builds lines from get(), which filters bytes and remembers the end; error() then tells a failed
 * read from plain end of data.
 */
#include "base/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/SystemFile.h"

namespace morv {

namespace {
constexpr int kCarriageReturn = '\r';
constexpr int kCtrlZ = 0x1A;
}  // namespace

std::string platform_name(const std::string& stored) {
    // Only trailing blanks go: "a b  " gives "a b", and a name of blanks alone gives the empty
    // name.
    std::size_t end = stored.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : stored.substr(0, end + 1);
}

std::FILE* open_file(const std::string& stored_name, const char* mode) {
    return open_stream(platform_name(stored_name), mode);
}

FilePtr open_or_fail(RunState& run, const std::string& stored_name, const char* mode, int status) {
    FilePtr file(open_file(stored_name, mode));
    std::error_code error;
    // POSIX lets a directory be opened for reading and fails only at the read, so it is refused
    // here; the error argument keeps is_directory from throwing.
    if (file && std::filesystem::is_directory(platform_name(stored_name), error)) file.reset();
    if (!file) open_failed(run, stored_name, status);
    return file;
}

void open_failed(RunState& run, const std::string& stored_name, int status) {
    run.say("[MORV] Error: Open file %s error.\n", stored_name.c_str());
    run.fatal(status);
}

void read_failed(RunState& run, const std::string& name, int error, int status) {
    run.say("[MORV] Error: file %s cannot be read: %s\n", name.c_str(), std::strerror(error));
    run.fatal(status);
}

void report_left_behind(RunState& run, const std::string& path, const char* reason) {
    run.say("[MORV] Error deleting temporary files\n");
    run.say("[MORV] Left behind: %s (%s); the next run in this directory removes it\n", path.c_str(), reason);
}

std::string read_rest(RunState& run, std::FILE* file, const std::string& name) {
    std::string text;
    char piece[4096];
    for (std::size_t n; (n = read_block(file, piece, sizeof piece)) > 0;) text.append(piece, n);
    if (std::ferror(file)) read_failed(run, name, errno);
    return text;
}

int TextReader::get() {
    // The end sticks: bytes behind a Ctrl-Z are not delivered on later calls either.
    if (ended_) return EOF;
    for (;;) {
        int c = read_byte(file_);
        if (c == kCarriageReturn) continue;
        if (c == EOF || c == kCtrlZ) {
            ended_ = true;
            if (c == EOF && std::ferror(file_)) error_ = errno;
            return EOF;
        }
        return c;
    }
}

bool TextReader::read_line(std::string& line, std::size_t max_chars) {
    line.clear();
    // With max_chars 3, "abcd\n" comes as "abc", then "d\n".
    while (line.size() < max_chars) {
        int c = get();
        if (c == EOF) break;
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line.empty();
}

}  // namespace morv
