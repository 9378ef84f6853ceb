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

// ---- Making and replacing

// Creates a new file from pattern, whose last six characters are "XXXXXX"
// and are replaced by the name chosen, with the permission bits given, and
// opens it for reading and writing in binary mode; nullptr (errno set) when
// no file could be made.
std::FILE* create_unique_file(std::string& pattern, int permissions);
// Creates a new directory from pattern in the same way, mode 0700.
bool create_unique_directory(std::string& pattern);
// Renames from over to, replacing a file that to names; false with errno set.
bool replace_file(const std::string& from, const std::string& to);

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
// The running executable with every link resolved; empty when unknown.
std::filesystem::path own_executable();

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
