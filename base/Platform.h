// The operating system beneath the run. Each call here has one implementation
// per platform (base/PlatformPosix.cpp for Linux and macOS,
// base/PlatformWindows.cpp for Windows); the rest of the code calls these and
// never the system's own file, process or signal calls, so that every
// platform gives the same files, bytes, messages and exit statuses. Every
// file is read and written as bytes: no platform translates line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morv::platform {

// ---- Names

// Whether c separates the parts of a path: '/', and on Windows '\\' too.
bool is_separator(char c);
// The name with the platform's separators written as '/', as Make and Ninja
// read them (on Windows '\\' becomes '/'; elsewhere the name is unchanged).
std::string forward_slashes(std::string name);
// The length of the drive that begins the name ("C:" on Windows: 2), or 0.
std::size_t drive_length(const std::string& name);

// ---- What a name is

// missing also when the name cannot be examined; errno tells which.
enum class FileKind { missing, regular, directory, link, other };
// The name itself: a link is a link.
FileKind kind_of(const std::string& path);
// What the name reaches once every link is followed.
FileKind kind_behind(const std::string& path);

// A file on disk, the same for every name that reaches it: device and inode,
// on Windows the volume serial number and the file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};
// The file a name reaches, links followed; nullopt (errno set) when there is
// none or it cannot be looked at.
std::optional<FileIdentity> file_identity(const std::string& path);

// The permission bits of a regular file of that name (not followed), or -1.
int permission_bits(const std::string& path);
// The permission bits a new file gets: 0666 less the umask (on Windows 0666).
int new_file_permissions();

// The name that a link at path finally reaches: path itself when it is no
// link, the last name of the chain when that does not exist; empty after
// too many links or when a link cannot be read.
std::string final_target(const std::string& path);

// ---- Making, removing and replacing

// Creates the new file path (mode 0600) for reading and writing in binary
// mode; its descriptor, or -1 with errno set (EEXIST when the name exists).
int create_new_file(const std::string& path);
// Gives a file the permission bits (nothing to do on Windows, which keeps
// none); false with errno set.
bool set_permissions(int descriptor, int permissions);
// Flushes what the file holds to the disk; false with errno set.
bool sync_descriptor(int descriptor);
// Creates a new directory from pattern, whose last six characters are
// "XXXXXX" and are replaced by the name chosen, mode 0700.
bool create_unique_directory(std::string& pattern);
// Creates the directory path, mode 0700; false with errno set (EEXIST).
bool make_directory(const std::string& path);
// Creates the new file path (mode 0600) for appending; its descriptor, or
// -1 with errno set, also when the name exists.
int create_record_file(const std::string& path);
void close_descriptor(int descriptor);
// The descriptor of a stream.
int descriptor_of(std::FILE* stream);
// Removes a file, or an empty directory; false with errno set.
bool remove_file(const std::string& path);
bool remove_directory(const std::string& path);
// Renames from over to, replacing a file that to names; false with errno set.
bool replace_file(const std::string& from, const std::string& to);
// Gives the file from the second name to; false with errno set (EOPNOTSUPP,
// ENOSYS, EPERM or EMLINK where the file system cannot).
bool make_hard_link(const std::string& from, const std::string& to);
// Whether the directory belongs to the user of this process (on Windows
// every directory the process can see counts as its own).
bool owned_by_this_user(const std::string& path);
// When the file was last modified, in seconds since 1970; -1 when unknown.
long long modified_time(const std::string& path);
// The names in a directory, "." and ".." left out; empty when it cannot be read.
std::vector<std::string> directory_entries(const std::string& path);

// ---- Streams

// Puts a standard stream into binary mode (nothing to do but on Windows).
void binary_stream(std::FILE* stream);
// Opens a file for reading by descriptor, in binary mode; -1 (errno set)
// when it cannot be opened.
int open_for_reading(const std::string& path);
// Puts a descriptor into binary mode (standard input for --try -).
void binary_descriptor(int descriptor);

// ---- The process

// A standard descriptor closed when the program starts would be reused by
// the first file the run opens, and its messages or its --try input would be
// that file. Each closed one gets a stand-in of the wrong direction, so that
// using it fails as a closed one does, and no file takes its number.
void hold_standard_descriptors();
// The peak resident memory of this process in bytes, or -1.
long long peak_memory();
// Runs the program args[0] (found on the PATH) with args in place of this
// one: on POSIX by exec, on Windows as a child whose exit status this
// process then exits with. Returns only when the program cannot be run,
// errno set.
void run_instead(const std::vector<std::string>& args);
// The running executable with every link resolved; empty when unknown.
std::filesystem::path own_executable();
long process_id();
std::string host_name();
// What tells this boot of the system from another; empty when unknown.
std::string boot_id();
// When the process started, in the system's own units; 0 when unknown.
unsigned long long process_start(long pid);
// Whether a process of that id runs (also one of another user).
bool process_running(long pid);

// ---- Interruption

// Runs once when the run is interrupted: on POSIX in the handler of SIGINT,
// SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM and SIGPIPE; on Windows in the
// console's control handler (Ctrl-C, Ctrl-Break, the console closed, the
// system shut down), once the files the run holds open are closed. It may
// only call remove_file_now and remove_directory_now. The process then ends
// as the interruption ends it (POSIX: by the signal; Windows: with
// STATUS_CONTROL_C_EXIT).
using InterruptCleanup = void (*)();
// Installs the handlers (POSIX: also ignores SIGXFSZ, so that a write past
// the file size limit is a write error); restore puts the previous ones back.
void install_interrupt_handlers(InterruptCleanup cleanup);
void restore_interrupt_handlers();
// Keeps the cleanup from running between hold and release (calls nest), so
// that a file is never made, renamed or listed without the cleanup's table
// knowing it.
void hold_interrupts();
void release_interrupts();
// Removes a file or an empty directory; safe inside the cleanup.
void remove_file_now(const char* path);
void remove_directory_now(const char* path);

}  // namespace morv::platform
