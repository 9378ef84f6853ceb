#include "base/RunState.h"

#include <cerrno>
#include <cstdarg>
#include <vector>

namespace morv {

void RunState::say(const char* format, ...) {
    const int saved_errno = errno;  // the reason of a failed open, for on_message
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    errno = saved_errno;
    say_text(std::string(text.data(), text.size() - 1));
}

void RunState::say_text(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), messages_);
    if (on_message) on_message(text);
}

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
