// base/Platform.h on Windows (built with MinGW-w64). File names are in the
// process's code page, as the C library's fopen takes them.
#ifdef _WIN32

#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2  // GetProcessMemoryInfo from kernel32
#endif
#include <windows.h>
// windows.h first: the others need its types.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <psapi.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "base/Platform.h"

namespace morv::platform {

namespace {

constexpr int kUniqueTries = 1000;
constexpr const char kNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Descriptors past the standard three that the cleanup closes: the C
// library's table holds no more by default (_getmaxstdio).
constexpr int kMaxDescriptors = 512;

// The control handler runs in a thread of its own while the run goes on.
// It enters this section and never leaves it: the run, which holds it while
// it makes, renames or lists a file, then stops at its next such step.
struct HeldSection {
    CRITICAL_SECTION section;
    HeldSection() { InitializeCriticalSection(&section); }
};
HeldSection interrupts;
InterruptCleanup interrupt_cleanup = nullptr;

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        default:
            return EIO;
    }
}

void set_errno_from_last_error() { errno = errno_of(GetLastError()); }

FileKind kind_of_attributes(DWORD attributes, bool links) {
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::missing;
    if (links && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return FileKind::link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::other;
    return FileKind::regular;
}

// A handle on what the name reaches, for asking about it only.
HANDLE open_for_query(const std::string& path) {
    return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Fills the six X's at the end of pattern with letters from a sequence that
// differs by process and by moment.
void fill_unique_letters(std::string& pattern, std::uint64_t& state) {
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        pattern[i] = kNameLetters[(state >> 33) % (sizeof kNameLetters - 1)];
    }
}

std::uint64_t unique_seed() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<std::uint64_t>(counter.QuadPart) ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32);
}

bool has_unique_tail(const std::string& pattern) {
    return pattern.size() >= 6 && pattern.compare(pattern.size() - 6, 6, "XXXXXX") == 0;
}

// The files of the run are open in the main thread, and Windows removes no
// open file: their handles are closed first (the process ends right after).
void close_run_files() {
    for (int descriptor = 3; descriptor < kMaxDescriptors; ++descriptor) {
        const intptr_t handle = _get_osfhandle(descriptor);
        if (handle != -1 && handle != -2) CloseHandle(reinterpret_cast<HANDLE>(handle));
    }
}

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
    }
    EnterCriticalSection(&interrupts.section);
    if (interrupt_cleanup) {
        close_run_files();
        interrupt_cleanup();
    }
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

// Keeps _get_osfhandle quiet about descriptors that are not open.
void ignore_invalid_parameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {}

// What the file behind path is, as its open handle tells; false with errno
// set when it cannot be opened or asked.
bool handle_information(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE handle = open_for_query(path);
    if (handle == INVALID_HANDLE_VALUE) {
        set_errno_from_last_error();
        return false;
    }
    const bool known = GetFileInformationByHandle(handle, &info);
    if (!known) set_errno_from_last_error();
    CloseHandle(handle);
    return known;
}

}  // namespace

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::string forward_slashes(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::size_t drive_length(const std::string& name) {
    const bool letter = !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return letter && name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

FileKind kind_of(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) set_errno_from_last_error();
    return kind_of_attributes(attributes, true);
}

FileKind kind_behind(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) set_errno_from_last_error();
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return kind_of_attributes(attributes, false);
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle_information(path, info)) return FileKind::missing;
    return kind_of_attributes(info.dwFileAttributes, false);
}

std::optional<FileIdentity> file_identity(const std::string& path) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!handle_information(path, info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

int permission_bits(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (kind_of_attributes(attributes, true) != FileKind::regular) return -1;
    return attributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0666;
}

int new_file_permissions() { return 0666; }

std::string final_target(const std::string& path) {
    if (kind_of(path) != FileKind::link) return path;
    HANDLE handle = open_for_query(path);
    if (handle == INVALID_HANDLE_VALUE) return "";
    std::vector<char> name(MAX_PATH + 1);
    DWORD length = GetFinalPathNameByHandleA(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = GetFinalPathNameByHandleA(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= name.size()) return "";
    std::string target(name.data(), length);
    // "\\?\C:\dir\file" names C:\dir\file.
    if (target.compare(0, 4, "\\\\?\\") == 0) target.erase(0, 4);
    return target;
}

int create_new_file(const std::string& path) {
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        set_errno_from_last_error();
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        DeleteFileA(path.c_str());
        errno = EMFILE;
    }
    return descriptor;
}

// Windows keeps no permission bits: a new output is a normal file, which the
// run can still remove or rename.
bool set_permissions(int, int) { return true; }

bool sync_descriptor(int descriptor) { return _commit(descriptor) == 0; }

bool create_unique_directory(std::string& pattern) {
    if (!has_unique_tail(pattern)) {
        errno = EINVAL;
        return false;
    }
    std::uint64_t state = unique_seed();
    for (int tries = 0; tries < kUniqueTries; ++tries) {
        fill_unique_letters(pattern, state);
        if (CreateDirectoryA(pattern.c_str(), nullptr)) return true;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    set_errno_from_last_error();
    return false;
}

bool make_directory(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr)) return true;
    set_errno_from_last_error();
    return false;
}

int create_record_file(const std::string& path) {
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_APPEND | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

void close_descriptor(int descriptor) { _close(descriptor); }

int descriptor_of(std::FILE* stream) { return _fileno(stream); }

bool remove_file(const std::string& path) {
    if (DeleteFileA(path.c_str())) return true;
    set_errno_from_last_error();
    return false;
}

bool remove_directory(const std::string& path) {
    if (RemoveDirectoryA(path.c_str())) return true;
    set_errno_from_last_error();
    return false;
}

bool make_hard_link(const std::string& from, const std::string& to) {
    if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) return true;
    const DWORD error = GetLastError();
    // FAT and other volumes without hard links.
    errno = error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ? EOPNOTSUPP
            : error == ERROR_TOO_MANY_LINKS                                 ? EMLINK
                                                                            : errno_of(error);
    return false;
}

bool owned_by_this_user(const std::string& path) { return kind_of(path) == FileKind::directory; }

std::vector<std::string> directory_entries(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

long long modified_time(const std::string& path) {
    struct _stat64 info;
    return _stat64(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : -1;
}

bool replace_file(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    set_errno_from_last_error();
    return false;
}

void binary_stream(std::FILE* stream) {
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
}

int open_for_reading(const std::string& path) { return _open(path.c_str(), _O_RDONLY | _O_BINARY); }

void binary_descriptor(int descriptor) { _setmode(descriptor, _O_BINARY); }

void hold_standard_descriptors() {
    _set_invalid_parameter_handler(ignore_invalid_parameter);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (_get_osfhandle(descriptor) != -1) continue;
        const int stand_in = _open("NUL", descriptor == 0 ? _O_WRONLY : _O_RDONLY);
        if (stand_in >= 0 && stand_in != descriptor) {
            _dup2(stand_in, descriptor);
            _close(stand_in);
        }
    }
}

long long peak_memory() {
    PROCESS_MEMORY_COUNTERS counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<long long>(counters.PeakWorkingSetSize);
}

// One argument as the C library of the child splits its command line: in
// quotes when it holds a blank or a quote, a quote and the backslashes
// before it escaped.
std::string quoted_argument(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

void run_instead(const std::vector<std::string>& args) {
    std::vector<std::string> quoted;
    for (const std::string& arg : args) quoted.push_back(quoted_argument(arg));
    std::vector<const char*> argv;
    for (const std::string& arg : quoted) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const intptr_t status = _spawnvp(_P_WAIT, argv[0], argv.data());
    if (status >= 0) std::exit(static_cast<int>(status));
}

std::filesystem::path own_executable() {
    std::vector<char> name(MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::filesystem::path();
        if (length < name.size()) break;
        name.resize(name.size() * 2);
    }
    std::error_code error;
    std::filesystem::path exe = std::filesystem::canonical(name.data(), error);
    return error ? std::filesystem::path() : exe;
}

long process_id() { return static_cast<long>(GetCurrentProcessId()); }

std::string host_name() {
    char host[MAX_COMPUTERNAME_LENGTH + 1] = "";
    DWORD size = sizeof host;
    return GetComputerNameA(host, &size) ? host : "";
}

// Windows has no boot identifier that stays the same through a boot; the
// start time of a process tells a reused process id apart.
std::string boot_id() { return ""; }

unsigned long long process_start(long pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return 0;
    FILETIME created, exited, kernel, user;
    const bool known = GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    if (!known) return 0;
    return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

bool process_running(long pid) {
    if (pid <= 0) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // A process of another user may refuse to be opened: it runs.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

void install_interrupt_handlers(InterruptCleanup cleanup) {
    _set_invalid_parameter_handler(ignore_invalid_parameter);
    hold_interrupts();
    interrupt_cleanup = cleanup;
    release_interrupts();
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

void restore_interrupt_handlers() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    hold_interrupts();
    interrupt_cleanup = nullptr;
    release_interrupts();
}

void hold_interrupts() { EnterCriticalSection(&interrupts.section); }

void release_interrupts() { LeaveCriticalSection(&interrupts.section); }

void remove_file_now(const char* path) { DeleteFileA(path); }

void remove_directory_now(const char* path) { RemoveDirectoryA(path); }

}  // namespace morv::platform

#endif  // _WIN32
