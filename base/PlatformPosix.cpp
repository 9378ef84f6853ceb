// base/Platform.h on Linux, macOS and the other POSIX systems.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/Platform.h"

#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace morv::platform {

namespace {

// Bounds final_target, so that a loop of links such as a -> b -> a ends with an empty name.
constexpr int kMaxLinks = 40;
// One list for the handlers, their mask and the hold, so that each signal handled is also one that
// can be held. previous_actions is indexed in the same order.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
constexpr std::size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// The handlers' state: one run installs them at a time, and a signal handler
// can reach nothing but what the process holds.
InterruptCleanup interrupt_cleanup = nullptr;
struct sigaction previous_actions[kSignalCount];
struct sigaction previous_file_size_action;
// Written by the outermost hold and put back by its release; it means nothing while hold_depth is
// 0.
sigset_t mask_before_hold;
int hold_depth = 0;

// FileKind::link can come only from lstat's mode, as stat has followed the links already.
FileKind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::regular;
    if (S_ISDIR(mode)) return FileKind::directory;
    if (S_ISLNK(mode)) return FileKind::link;
    return FileKind::other;
}

// "out/a" gives "out", "/a" gives "/", and "a" gives an empty string, which final_target takes as
// no directory to put in front.
std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file that cannot be opened gives an empty line, which boot_id passes on and process_start
// turns into 0.
std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

extern "C" void clean_up_and_end(int signal_number) {
    if (interrupt_cleanup) interrupt_cleanup();
    // The default action must be back before the raise, or the signal would enter this handler
    // again and the process would not end by it.
    std::signal(signal_number, SIG_DFL);
    // Delivered with the default action as soon as the handler returns.
    std::raise(signal_number);
}

}  // namespace

bool is_separator(char c) { return c == '/'; }

std::string forward_slashes(std::string name) { return name; }

std::size_t drive_length(const std::string&) { return 0; }

FileKind kind_of(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? kind_of_mode(info.st_mode) : FileKind::missing;
}

FileKind kind_behind(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? kind_of_mode(info.st_mode) : FileKind::missing;
}

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

int permission_bits(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    // The mask keeps the set-user-ID, set-group-ID and sticky bits beside the nine access bits.
    return static_cast<int>(info.st_mode & 07777);
}

int new_file_permissions() {
    // umask tells the old mask only by setting a new one, so it is cleared for a moment and put
    // back. A mask of 022 then gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~static_cast<int>(mask);
}

// Follows one link per pass and stops at the first name that is no link or does not exist, so a
// dangling link yields the name a new file would be created under.
std::string final_target(const std::string& start) {
    std::string path = start;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        // Some file systems, such as /proc, give a link's size as 0, hence the spare room.
        // readlink cuts long text without an error, so a buffer filled to the end counts as
        // unreadable.
        std::vector<char> target(static_cast<std::size_t>(info.st_size) + 256);
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return "";
        std::string next(target.data(), static_cast<std::size_t>(length));
        // A relative link text counts from the link's own directory, not the current one: "out/a"
        // holding "b" leads to "out/b".
        if (next[0] != '/' && !directory_of(path).empty()) next = directory_of(path) + "/" + next;
        path = next;
    }
    return "";
}

int create_new_file(const std::string& path) {
    int descriptor;
    // O_EXCL refuses a name already taken, even by a dangling link, which is what lets
    // create_temporary try another name on EEXIST.
    do descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool set_permissions(int descriptor, int permissions) {
    // Unlike the mode given to open, fchmod's bits are not reduced by the umask, so the file gets
    // exactly these.
    return ::fchmod(descriptor, static_cast<mode_t>(permissions)) == 0;
}

bool sync_descriptor(int descriptor) { return ::fsync(descriptor) == 0; }

bool create_unique_directory(std::string& pattern) { return ::mkdtemp(pattern.data()) != nullptr; }

bool make_directory(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

int create_record_file(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
}

void close_descriptor(int descriptor) { ::close(descriptor); }

int descriptor_of(std::FILE* stream) { return ::fileno(stream); }

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool remove_directory(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

// rename swaps the name in one step, so a reader finds the old file or the new one. It fails
// across file systems, so both names must lie on the same one.
bool replace_file(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool make_hard_link(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()) == 0; }

bool owned_by_this_user(const std::string& path) {
    struct stat info;
    // lstat, so a link is judged by its own owner and not by that of the directory it points to.
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::getuid();
}

std::vector<std::string> directory_entries(const std::string& path) {
    std::vector<std::string> names;
    DIR* directory = ::opendir(path.c_str());
    if (!directory) return names;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(directory);
    return names;
}

long long modified_time(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : -1;
}

void binary_stream(std::FILE*) {}

int open_for_reading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

void binary_descriptor(int) {}

void hold_standard_descriptors() {
    // Goes upward because open returns the lowest free number: once 0 is filled, a closed 1 gets 1
    // directly. dup2 serves only when another number came back.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1) continue;
        const int stand_in = ::open("/dev/null", descriptor == 0 ? O_WRONLY : O_RDONLY);
        if (stand_in >= 0 && stand_in != descriptor) {
            ::dup2(stand_in, descriptor);
            ::close(stand_in);
        }
    }
}

long long peak_memory() {
    struct rusage usage;
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return -1;
#ifdef __APPLE__
    return static_cast<long long>(usage.ru_maxrss);  // bytes there
#else
    return static_cast<long long>(usage.ru_maxrss) * 1024;  // KiB on Linux
#endif
}

void run_instead(const std::vector<std::string>& args) {
    // execvp wants writable char pointers, so argv points into these copies, which must not change
    // or go away before the call. args must hold at least the program.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
}

std::filesystem::path own_executable() {
    std::error_code error;
#ifdef __APPLE__
    std::uint32_t size = 0;
    // This first call has no room and only stores the needed length in size.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> name(size + 1);
    if (_NSGetExecutablePath(name.data(), &size) != 0) return std::filesystem::path();
    std::filesystem::path exe = std::filesystem::canonical(name.data(), error);
#else
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
#endif
    return error ? std::filesystem::path() : exe;
}

long process_id() { return static_cast<long>(::getpid()); }

std::string host_name() {
    // Zeroed, with the last byte kept out of the call, so that a name cut short still ends in a
    // null.
    char host[256] = "";
    return ::gethostname(host, sizeof host - 1) == 0 ? host : "";
}

std::string boot_id() { return first_line("/proc/sys/kernel/random/boot_id"); }

// Field 22 of /proc/PID/stat (Linux), after the command in parentheses.
unsigned long long process_start(long pid) {
    const std::string line = first_line("/proc/" + std::to_string(pid) + "/stat");
    // The command may itself hold spaces and parentheses, so the last ')' ends it. In "7 (a) b) S
    // 1" the text from end + 2 starts at "S", which is field 3, where the count below begins.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

// A process of another user answers EPERM.
bool process_running(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

void install_interrupt_handlers(InterruptCleanup cleanup) {
    // Set before the first handler is installed, so that a signal arriving midway already finds
    // the cleanup.
    interrupt_cleanup = cleanup;
    struct sigaction action {};
    action.sa_handler = clean_up_and_end;
    sigemptyset(&action.sa_mask);
    // Every listed signal is blocked while the handler runs, so a second one cannot interrupt the
    // cleanup.
    for (int signal_number : kSignals) sigaddset(&action.sa_mask, signal_number);
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previous_actions[i]);
    // A file past RLIMIT_FSIZE then fails its write with EFBIG, which the
    // run reports as any other write error, instead of ending it unreported.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous_file_size_action);
}

void restore_interrupt_handlers() {
    for (std::size_t i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previous_actions[i], nullptr);
    sigaction(SIGXFSZ, &previous_file_size_action, nullptr);
    // Cleared last: until the old actions are back, a signal can still reach clean_up_and_end.
    interrupt_cleanup = nullptr;
}

void hold_interrupts() {
    // Only the outermost hold saves the mask. A nested one would save a mask that already blocks
    // the signals, and the last release would leave them blocked.
    if (hold_depth++ > 0) return;
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : kSignals) sigaddset(&held, signal_number);
    sigprocmask(SIG_BLOCK, &held, &mask_before_hold);
}

void release_interrupts() {
    if (--hold_depth > 0) return;
    // A signal that came during the hold was kept pending and is delivered now, when the cleanup's
    // table matches the disk again.
    sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

// Takes a plain pointer because a signal handler may call unlink but must not allocate, as
// building a std::string could.
void remove_file_now(const char* path) { ::unlink(path); }

void remove_directory_now(const char* path) { ::rmdir(path); }

}  // namespace morv::platform

#endif  // _WIN32
