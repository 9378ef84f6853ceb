/*
 * Checked stdio for one output: a call that fails ends the run through write_failed or
 * read_failed, so callers have no result to test. Text waits in the stream's buffer, so a full
 * disk may show only at flush() or close(). After close() there is no stream left to write to.
 */
#include "base/OutputFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace morv {

void write_failed(RunState& run, const std::string& name, int error) {
    run.say("[MORV] Error: cannot write %s: %s\n", platform_name(name).c_str(), std::strerror(error));
    run.fatal(2);
}

void OutputFile::fail() { write_failed(run_, name_, errno); }

void OutputFile::write(std::string_view text) {
    if (text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) fail();
}

void OutputFile::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(file_.get(), format, args);
    va_end(args);
    if (written < 0) fail();
}

void OutputFile::flush() {
    if (std::fflush(file_.get()) != 0) fail();
}

void OutputFile::rewind() {
    // Flushed on its own, so that unwritten text is reported as a write error, not as the read
    // error below.
    flush();
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) read_failed(run_, name_, errno);
}

long OutputFile::position() {
    const long at = std::ftell(file_.get());
    if (at < 0) fail();
    return at;
}

std::string OutputFile::read_back() {
    rewind();
    return read_rest(run_, file_.get(), name_);
}

void OutputFile::close() {
    if (!file_) return;
    // Released first: fclose ends the stream even when it fails, so the FilePtr must not close it
    // again.
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0) fail();
}

}  // namespace morv
