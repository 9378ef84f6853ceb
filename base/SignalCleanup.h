// The files and the directory a run must not leave behind when a signal ends
// it (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, and SIGPIPE from
// output to a closed pipe; on Windows Ctrl-C, Ctrl-Break, the console closed
// or the system shut down): removed by the handler, which then raises the
// signal again, so that the run ends with it (status 128 + N; on Windows
// STATUS_CONTROL_C_EXIT). SIGXFSZ is ignored while the handlers live: a
// write past the file size limit fails and is reported like any write
// error. The handlers are base/Platform.h's.
#pragma once

#include <cstddef>
#include <string>

namespace morv {

// Installs the handlers while it lives and puts the previous ones back.
// The names it removes are kept in one fixed table of the process: a signal
// handler can reach nothing else, and may not allocate or walk a directory.
class SignalCleanup {
public:
    SignalCleanup();
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // A file to remove; names past the table's room are not taken. A file
    // outside the directory is also written to the record, if there is one.
    static void add_file(const std::string& path);
    static void forget_file(const std::string& path);
    // The directory removed after the files (one at a time).
    static void set_directory(const std::string& path);
    static void forget_directory();
    // The run's owner record (output/PrivateDirectory.h), open for
    // appending; -1 for none. It receives "file PATH\n" for every file
    // outside the directory, so that the next run removes what this run
    // may leave.
    static void set_record(int descriptor);
    // Whether a file outside the directory is still in the table: one that
    // could not be removed.
    static bool holds_files_outside();
    // Empties the table and forgets the directory: the run is over.
    static void forget_all();
};

// Holds those signals back while it lives, so that a file is
// never made or renamed without the table knowing it.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace morv
