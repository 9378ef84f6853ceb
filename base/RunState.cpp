#include "base/RunState.h"

#include <cerrno>
#include <cstdarg>
#include <vector>

namespace morv {

namespace {

// Writes a message and shows it to the observer, if there is one.
void emit(const RunState& run, const char* text, std::size_t length) {
    std::fwrite(text, 1, length, run.messages());
    if (run.on_message) run.on_message(std::string(text, length));
}

}  // namespace

// A message that fits the buffer on the stack needs no allocation: the
// out-of-store message is said when memory has run out.
void RunState::say(const char* format, ...) {
    const int saved_errno = errno;  // the reason of a failed open, for on_message
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    errno = saved_errno;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof small) {
        emit(*this, small, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        errno = saved_errno;
        emit(*this, text.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
}

void RunState::say_aside(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(errors_, format, args);
    va_end(args);
}

void RunState::say_text(const std::string& text) { emit(*this, text.data(), text.size()); }

void RunState::report_error(const std::string& message) {
    say_text("[MORV] Error: " + message + " at line " + std::to_string(line_number) + " column " +
             std::to_string(column) + "\n");
    count_error();
}

void RunState::count_error() {
    raise_status(2);
    if (options.exit_on_error) fatal(2);
}

void RunState::fatal(int status) {
    std::fflush(messages_);
    throw FatalExit{status};
}

}  // namespace morv
