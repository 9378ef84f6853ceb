#include "base/SignalCleanup.h"

#include <cstring>

#include "base/Platform.h"
#include "base/SystemFile.h"

namespace morv {

namespace {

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

// Runs in the handler: it may only remove.
void remove_all() {
    for (char* slot : files)
        if (slot[0] != '\0') platform::remove_file_now(slot);
    if (directory[0] != '\0') platform::remove_directory_now(directory);
}

}  // namespace

SignalCleanup::SignalCleanup() { platform::install_interrupt_handlers(remove_all); }

SignalCleanup::~SignalCleanup() { platform::restore_interrupt_handlers(); }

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

SignalsHeld::SignalsHeld() { platform::hold_interrupts(); }

SignalsHeld::~SignalsHeld() { platform::release_interrupts(); }

}  // namespace morv
