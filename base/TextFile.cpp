/*
 * Turns stored names into open files and reads them through a small text-mode filter.
 * open_or_fail() ends the run by a throw when opening fails, while open_file() leaves a null to
 * its caller. read_line() builds on get(), whose ended_ flag makes the end final.
 */
#include "base/TextFile.h"

#include <filesystem>
#include <system_error>

namespace morv {

namespace {
constexpr int kCarriageReturn = '\r';
constexpr int kCtrlZ = 0x1A;
}  // namespace

std::string platform_name(const std::string& stored) {
    std::size_t end = stored.find_last_not_of(' ');
    // A name of blanks only gives the empty name.
    return end == std::string::npos ? std::string() : stored.substr(0, end + 1);
}

std::FILE* open_file(const std::string& stored_name, const char* mode) {
    return std::fopen(platform_name(stored_name).c_str(), mode);
}

FilePtr open_or_fail(RunState& run, const std::string& stored_name, const char* mode, int status) {
    FilePtr file(open_file(stored_name, mode));
    std::error_code error;
    // fopen can open a directory for reading, and only the later reads would fail.
    if (file && std::filesystem::is_directory(platform_name(stored_name), error)) file.reset();
    if (!file) open_failed(run, stored_name, status);
    return file;
}

void open_failed(RunState& run, const std::string& stored_name, int status) {
    run.say("[MORV] Error: Open file %s error.\n", stored_name.c_str());
    run.fatal(status);
}

int TextReader::get() {
    if (ended_) return EOF;
    for (;;) {
        int c = std::getc(file_);
        if (c == kCarriageReturn) continue;
        if (c == EOF || c == kCtrlZ) {
            ended_ = true;
            return EOF;
        }
        return c;
    }
}

bool TextReader::read_line(std::string& line, std::size_t max_chars) {
    line.clear();
    // With max_chars 4, "abcdef" and a line feed come back as "abcd", then "ef" with the line
    // feed.
    while (line.size() < max_chars) {
        int c = get();
        if (c == EOF) break;
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line.empty();
}

}  // namespace morv
