#include "base/SignalCleanup.h"

#include <unistd.h>

#include <cstring>

#include "base/SystemFile.h"

namespace morv {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
static_assert(sizeof kSignals / sizeof kSignals[0] == SignalCleanup::kSignalCount, "one slot per signal");
constexpr std::size_t kSlots = 32;
constexpr std::size_t kPathRoom = 4096;

// A slot is in use while its first byte is not NUL; the handler reads it
// only between whole updates, since the signals are held while it changes.
char files[kSlots][kPathRoom];
char directory[kPathRoom];
int record = -1;

bool inside_directory(const char* path) {
    const std::size_t length = std::strlen(directory);
    return length > 0 && std::strncmp(path, directory, length) == 0 && path[length] == '/';
}

void copy_path(char* slot, const std::string& path) { std::memcpy(slot, path.c_str(), path.size() + 1); }

extern "C" void remove_and_end(int signal_number) {
    for (char* slot : files)
        if (slot[0] != '\0') ::unlink(slot);
    if (directory[0] != '\0') ::rmdir(directory);
    std::signal(signal_number, SIG_DFL);
    // Delivered with the default action as soon as the handler returns.
    std::raise(signal_number);
}

}  // namespace

SignalCleanup::SignalCleanup() {
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kSignals) sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous_[i]);
    // A file past RLIMIT_FSIZE then fails its write with EFBIG, which the
    // run reports as any other write error, instead of ending it unreported.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous_file_size_);
}

SignalCleanup::~SignalCleanup() {
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    sigaction(SIGXFSZ, &previous_file_size_, nullptr);
}

void SignalCleanup::add_file(const std::string& path) {
    if (path.empty() || path.size() >= kPathRoom) return;
    SignalsHeld held;
    // A name with a line feed cannot stand on a line of the record.
    if (record >= 0 && !inside_directory(path.c_str()) && path.find('\n') == std::string::npos) {
        const std::string line = "file " + path + "\n";
        write_all(record, line.data(), line.size());
    }
    for (char* slot : files) {
        if (slot[0] != '\0') continue;
        copy_path(slot, path);
        return;
    }
}

void SignalCleanup::set_record(int descriptor) {
    SignalsHeld held;
    record = descriptor;
}

void SignalCleanup::forget_all() {
    SignalsHeld held;
    for (char* slot : files) slot[0] = '\0';
    directory[0] = '\0';
}

bool SignalCleanup::holds_files_outside() {
    for (const char* slot : files)
        if (slot[0] != '\0' && !inside_directory(slot)) return true;
    return false;
}

void SignalCleanup::forget_file(const std::string& path) {
    SignalsHeld held;
    for (char* slot : files) {
        if (path == slot) {
            slot[0] = '\0';
            return;
        }
    }
}

void SignalCleanup::set_directory(const std::string& path) {
    if (path.size() >= kPathRoom) return;
    SignalsHeld held;
    copy_path(directory, path);
}

void SignalCleanup::forget_directory() {
    SignalsHeld held;
    directory[0] = '\0';
}

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : kSignals) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace morv
