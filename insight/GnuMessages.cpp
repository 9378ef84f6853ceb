/*
 * Rewrites the run's messages into the form editors can jump to. print_gnu_messages hooks into the
 * run, and for each message gnu_message tries the known shapes from the most specific to the most
 * general; the first that fits decides which file and place stand in front. The line comes from
 * the record, not from the message text.
 */
#include "insight/GnuMessages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

namespace morv {

namespace {

std::string one_line(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    // For a text of blanks alone the search gives npos, and npos + 1 is 0, so the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string strip(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

// FILE:LINE:COLUMN for the line being handled; expression_column is the
// column in the definition's expression text, -1 for its start.
std::string place(const RunRecord& record, const std::string& file, int expression_column) {
    const SourcePlace at = record.current();
    int column = at.offset + 1;
    // For a definition the column moves past its word and one separating column: offset 0 and word
    // length 5 give 7 for the start, and also 7 for expression column 1.
    if (record.current_word_length() >= 0)
        column = at.offset + record.current_word_length() + (expression_column < 0 ? 2 : 1 + expression_column);
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(column);
}

// A message about a file that cannot be opened: that file and the reason.
std::string file_message(const std::smatch& match, int saved_errno) {
    const std::string name = match[2];
    std::error_code error;
    int reason = saved_errno;
    // Opening a directory can succeed on some systems and fail only at the read, so errno alone
    // may not tell this reason.
    if (std::filesystem::is_directory(name, error)) reason = EISDIR;
    std::string text = std::string(match[1]) + name + std::string(match[3]);
    if (reason != 0) text += std::string(": ") + std::strerror(reason);
    return name + ": error: " + text;
}

}  // namespace

std::string gnu_message(const std::string& text, const RunRecord& record, const std::string& specification,
                        int saved_errno) {
    // [\s\S] is used because a dot does not match a line feed in this regex grammar, and the
    // reported text may hold some.
    static const std::regex reported("^\\[MORV\\] Error: ([\\s\\S]*) at line -?[0-9]+ column (-?[0-9]+)\n$");
    static const std::regex file_problem("^\\[MORV\\] Error: (Open file |file )(.*?)( error| not found)\\.\n$");
    static const std::regex cannot_write("^\\[MORV\\] Error: cannot write (.*?): .*\n$");
    std::smatch match;
    if (std::regex_match(text, match, reported)) {
        const int column = std::stoi(match[2]);
        const std::string where = place(record, specification, record.current_is_rule() ? -1 : column);
        return where + ": error: " + one_line(match[1]);
    }
    if (std::regex_match(text, match, file_problem)) return file_message(match, saved_errno);
    if (std::regex_match(text, match, cannot_write))
        return std::string(match[1]) + ": error: " + one_line(match[0]).substr(14);
    if (text.compare(0, 9, "[RETREE] ") == 0)
        return place(record, specification, -1) + ": error: " + one_line(strip(strip(text, "[RETREE] "), "Error: "));
    // Must stay behind the patterns above, whose texts begin with the same prefix and would lose
    // their own file or place here.
    if (text.compare(0, 7, "[MORV] ") == 0)
        return specification + ": error: " + one_line(strip(strip(text, "[MORV] "), "Error: "));
    return "";
}

void print_gnu_messages(RunState& run, const RunRecord& record, const std::string& specification, std::FILE* out) {
    std::FILE* messages = run.messages();
    // The record is held by reference and must outlive the hook; the specification's name is
    // copied.
    run.on_message = [&record, specification, out, messages](const std::string& text) {
        const int saved_errno = errno;
        const std::string message = gnu_message(text, record, specification, saved_errno);
        if (!message.empty()) {
            std::fflush(messages);  // the run's own line first, also where both streams meet
            std::fprintf(out, "%s\n", message.c_str());
        }
        // Formatting and printing may change errno, so the code that sent the message gets its
        // value back.
        errno = saved_errno;
    };
}

}  // namespace morv
