#include "base/RunState.h"

#include <cstdarg>

namespace morv {

void RunState::say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(messages_, format, args);
    va_end(args);
}

void RunState::say_text(const std::string& text) { std::fwrite(text.data(), 1, text.size(), messages_); }

void RunState::report_error(const std::string& message) {
    say_text("[MORV] Error: ");
    say_text(message);
    say(" at line %d column %d\n", line_number, column);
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
