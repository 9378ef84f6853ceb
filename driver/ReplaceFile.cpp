#include "driver/ReplaceFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace morv {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void cannot_write(RunState& run, const std::string& name) {
    run.say("[MORV] Error: Open file %s error.\n", name.c_str());
    run.fatal(2);
}

bool write_all(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The mode a new file gets from fopen: 0666 less the umask.
mode_t new_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void write_in_place(RunState& run, const std::string& name, const std::string& text) {
    std::FILE* file = std::fopen(name.c_str(), "w");
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file && std::fclose(file) != 0) written = false;
    if (!written) cannot_write(run, name);
}

}  // namespace

void replace_file(RunState& run, const std::string& name, const std::string& text) {
    std::error_code error;
    fs::file_status status = fs::status(name, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return write_in_place(run, name, text);
    fs::path target = name;
    if (fs::is_symlink(fs::symlink_status(name, error))) {
        target = fs::weakly_canonical(name, error);  // the link stays, its target is replaced
        if (error) cannot_write(run, name);
    }
    fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) cannot_write(run, name);
    bool written = ::fchmod(fd, new_file_mode()) == 0 && write_all(fd, text);
    if (::close(fd) != 0) written = false;
    if (!written || std::rename(temporary.data(), target.c_str()) != 0) {
        std::remove(temporary.data());
        cannot_write(run, name);
    }
}

}  // namespace morv
