#include "base/AtomicOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "base/SignalCleanup.h"
#include "base/SystemFile.h"
#include "base/TextFile.h"

namespace morv {

namespace {

constexpr int kMaxLinks = 40;
constexpr const char* kStandardOutputName = "standard output";

std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a link finally points to (the path itself if it is no link);
// empty after too many links.
std::string follow_links(std::string path) {
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size) + 256);
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return "";
        std::string next(target.data(), static_cast<std::size_t>(length));
        if (next[0] != '/' && !directory_of(path).empty()) next = directory_of(path) + "/" + next;
        path = next;
    }
    return "";
}

// Removes a temporary file of the run; one that cannot be removed is
// reported and stays in SignalCleanup's table, which the run's owner record
// keeps for the next run. Called with the signals held.
bool remove_or_report(RunState& run, const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        SignalCleanup::forget_file(path);
        return true;
    }
    const int error = errno;
    run.say("[MORV] Error deleting temporary files\n");
    run.say("[MORV] Left behind: %s (%s); the next run in this directory removes it\n", path.c_str(),
            std::strerror(error));
    return false;
}

// Makes a new file PREFIX and six letters or digits (mode 0600), as mkstemp
// does, but with its name given to SignalCleanup, and so to the run's owner
// record, before it exists: a run killed at any moment leaves no temporary
// file that the next run does not know. Returns the descriptor (-1 with
// errno set) and the name in path. Called with the signals held.
int create_temporary(const std::string& prefix, std::string& path) {
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // A name taken already is only tried again: the seed needs no device.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937 random(static_cast<unsigned>(now) ^ (static_cast<unsigned>(::getpid()) << 16));
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
        SignalCleanup::add_file(name);
        int descriptor;
        do descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0) {
            path = name;
            return descriptor;
        }
        const int error = errno;
        SignalCleanup::forget_file(name);
        errno = error;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// The mode a file made by fopen gets: 0666 less the process's umask.
int new_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~static_cast<int>(mask);
}

}  // namespace

AtomicOutput::AtomicOutput(RunState& run, const std::string& stored_name, Links links, int open_status) : run_(&run) {
    const std::string name = platform_name(stored_name);
    struct stat info;
    // stat follows every link: /dev/stdout ends at a pipe or a terminal,
    // whose link text is no file name. A link that is replaced is no
    // directory, whatever it points to.
    const bool exists = (links == Links::follow ? ::stat(name.c_str(), &info) : ::lstat(name.c_str(), &info)) == 0;
    if (exists && S_ISDIR(info.st_mode)) open_failed(run, stored_name, open_status);
    if (links == Links::follow && exists && !S_ISREG(info.st_mode)) {
        FilePtr in_place(open_file(stored_name, "w+"));
        if (!in_place) open_failed(run, stored_name, open_status);
        file_.emplace(run, std::move(in_place), stored_name);
        return;
    }
    target_ = links == Links::follow ? follow_links(name) : name;
    if (target_.empty()) open_failed(run, stored_name, open_status);
    struct stat own;
    const bool replaced = ::lstat(target_.c_str(), &own) == 0 && S_ISREG(own.st_mode);
    const int mode = replaced ? static_cast<int>(own.st_mode & 07777) : new_file_mode();
    open_temporary(run, stored_name, target_, mode, open_status);
}

void AtomicOutput::open_temporary(RunState& run, const std::string& stored_name, const std::string& target, int mode,
                                  int open_status) {
    const std::string directory = directory_of(target);
    const std::string prefix = (directory.empty()  ? ""
                                : directory == "/" ? "/"
                                                   : directory + "/") +
                               "." + base_of(target) + ".";
    std::FILE* stream = nullptr;
    {
        SignalsHeld held;
        const int descriptor = create_temporary(prefix, temporary_);
        if (descriptor >= 0) {
            // The replaced file's mode, or the run fails: a mode-0644
            // output must not come back as 0600.
            if (::fchmod(descriptor, static_cast<mode_t>(mode)) == 0) stream = stream_on(descriptor, "w+");
            else ::close(descriptor);
            if (stream) descriptor_ = descriptor;
        }
    }
    if (!stream) {
        discard();
        open_failed(run, stored_name, open_status);
    }
    file_.emplace(run, FilePtr(stream), stored_name);
}

AtomicOutput::AtomicOutput(RunState& run, std::FILE* standard_output) : standard_output_(standard_output), run_(&run) {
    target_ = run.work_path("standard-output");
    open_temporary(run, kStandardOutputName, target_, 0600, 2);
}

AtomicOutput::~AtomicOutput() { discard(); }

void AtomicOutput::copy_to_standard_output() {
    FilePtr text(open_stream(temporary_, "rb"));
    if (!text) read_failed(*run_, kStandardOutputName, errno);
    if (std::fflush(standard_output_) != 0) write_failed(*run_, kStandardOutputName, errno);
    char block[65536];
    for (std::size_t n; (n = read_block(text.get(), block, sizeof block)) > 0;)
        if (!write_all(::fileno(standard_output_), block, n)) write_failed(*run_, kStandardOutputName, errno);
    if (std::ferror(text.get())) read_failed(*run_, kStandardOutputName, errno);
}

void AtomicOutput::commit() {
    if (done_) return;
    file_->close();
    if (standard_output_) {
        copy_to_standard_output();
        done_ = true;
        SignalsHeld held;
        remove_or_report(*run_, temporary_);
        return;
    }
    if (!in_place()) {
        SignalsHeld held;
        if (std::rename(temporary_.c_str(), target_.c_str()) != 0) file_->fail();
        SignalCleanup::forget_file(temporary_);
    }
    done_ = true;
}

void AtomicOutput::discard() {
    if (done_) return;
    done_ = true;
    if (file_) file_.reset();
    if (in_place()) return;
    SignalsHeld held;
    remove_or_report(*run_, temporary_);
}

// A file system without hard links (or a link refused to the file's
// non-owner, fs.protected_hardlinks) sets nothing aside: that file alone
// cannot be put back.
bool AtomicOutput::set_aside() {
    struct stat info;
    if (::lstat(target_.c_str(), &info) != 0) return errno == ENOENT;
    replaced_existing_ = true;
    // Named to the record first, like a temporary file.
    const std::string aside = temporary_ + ".old";
    SignalCleanup::add_file(aside);
    if (::link(target_.c_str(), aside.c_str()) != 0) {
        const int error = errno;
        SignalCleanup::forget_file(aside);
        errno = error;
        return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
    }
    aside_ = aside;
    return true;
}

bool AtomicOutput::sync_to_disk() {
    if (file_->get()) {
        file_->flush();
        return ::fsync(descriptor_) == 0;
    }
    // Closed already (a prepared file): its name gives a descriptor again.
    const int descriptor = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

bool AtomicOutput::put_in_place() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    SignalCleanup::forget_file(temporary_);
    done_ = true;
    return true;
}

bool AtomicOutput::put_back() {
    if (aside_.empty()) return replaced_existing_ || ::unlink(target_.c_str()) == 0;
    if (::rename(aside_.c_str(), target_.c_str()) != 0) return false;
    SignalCleanup::forget_file(aside_);
    aside_.clear();
    return true;
}

bool AtomicOutput::drop_aside() {
    if (aside_.empty()) return true;
    if (!remove_or_report(*run_, aside_)) return false;
    aside_.clear();
    return true;
}

}  // namespace morv
