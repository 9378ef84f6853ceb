/*
 * Identifies a run by host, boot, process id and start time, and decides from these whether the
 * run that left a directory is gone. The identity is kept twice: in full as the record's text, and
 * shortened to process id and host hash in the directory's name. owner_gone goes by the record
 * where there is one and by the name otherwise, and falls back on age where the process cannot be
 * checked from here.
 */
#include "output/RunOwner.h"

#include <cstdlib>
#include <sstream>

#include "base/Platform.h"

namespace morv {

namespace {

constexpr const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr long kBase = 62;
constexpr int kPidLetters = 4;   // 62^4 > 2^22, the largest pid_max of Linux
constexpr int kHostLetters = 2;  // a hash of the host name
constexpr const char* kPrefix = ".morv-";

// Fills from the right and pads with '0': 4242 in four letters is 0, 1, 6, 26, so "016q". Digits
// beyond the given width are dropped.
std::string in_letters(unsigned long value, int letters) {
    std::string text(static_cast<std::size_t>(letters), '0');
    for (int i = letters - 1; i >= 0; --i, value /= kBase) text[static_cast<std::size_t>(i)] = kDigits[value % kBase];
    return text;
}

// The reverse of in_letters: "016q" runs through 0, 1, 68 to 4242. A character outside kDigits
// gives -1.
long from_letters(const std::string& text) {
    long value = 0;
    for (char c : text) {
        const char* at = std::char_traits<char>::find(kDigits, kBase, c);
        if (!at) return -1;
        value = value * kBase + (at - kDigits);
    }
    return value;
}

unsigned long host_hash(const std::string& host) {
    // The mask keeps 32 bits where unsigned long is wider, so the hash is the same on every
    // platform; the remainder, below 3844, fits two letters.
    unsigned long hash = 2166136261u;  // FNV-1a
    for (unsigned char c : host) hash = ((hash ^ c) * 16777619u) & 0xffffffffu;
    return hash % (kBase * kBase);
}

// Whether the process of the record runs, and is the one that wrote it.
bool still_runs(const RunOwner& owner) {
    if (!platform::process_running(owner.pid)) return false;
    const unsigned long long start = platform::process_start(owner.pid);
    // A differing start means the process id was given out again; a start of 0 settles nothing, so
    // the process counts as running.
    return start == 0 || start == owner.start;
}

}  // namespace

RunOwner this_run() {
    RunOwner self;
    self.host = platform::host_name();
    self.boot = platform::boot_id();
    self.pid = platform::process_id();
    self.start = platform::process_start(self.pid);
    return self;
}

std::string directory_name(const RunOwner& owner) {
    return kPrefix + in_letters(static_cast<unsigned long>(owner.pid), kPidLetters) +
           in_letters(host_hash(owner.host), kHostLetters);
}

std::string owner_text(const RunOwner& owner) {
    return "morv run\nhost " + owner.host + "\nboot " + owner.boot + "\npid " + std::to_string(owner.pid) + "\nstart " +
           std::to_string(owner.start) + "\n";
}

// The value is all that follows the first blank, so "file out/.a b" keeps its inner blank. Unknown
// keys are skipped, and a record without a positive pid is refused.
bool read_owner(const std::string& text, RunOwner& owner) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != "morv run") return false;
    bool has_pid = false;
    while (std::getline(lines, line)) {
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "host") owner.host = value;
        else if (key == "boot") owner.boot = value;
        else if (key == "pid") has_pid = (owner.pid = std::strtol(value.c_str(), nullptr, 10)) > 0;
        else if (key == "start") owner.start = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "file") owner.files.push_back(value);
    }
    return has_pid;
}

bool owner_gone(const std::string& name, const RunOwner* recorded, long seconds_left, const RunOwner& self) {
    if (recorded && recorded->host == self.host) {
        // No process outlives a reboot, so the process id need not be looked up.
        if (recorded->boot != self.boot) return true;
        // This run's own process id with another start belongs to an earlier process; with the
        // same start the record is this run's.
        return recorded->pid == self.pid ? recorded->start != self.start : !still_runs(*recorded);
    }
    // A process on another host cannot be looked up here, so age alone decides.
    if (recorded) return seconds_left > kStaleSeconds;
    // No record: the name tells the process and the host's hash.
    const std::string letters = name.substr(std::char_traits<char>::length(kPrefix));
    if (letters.size() == kPidLetters + kHostLetters &&
        letters.substr(kPidLetters) == in_letters(host_hash(self.host), kHostLetters)) {
        const long pid = from_letters(letters.substr(0, kPidLetters));
        if (pid == self.pid || !platform::process_running(pid)) return true;
    }
    return seconds_left > kStaleSeconds;
}

}  // namespace morv
