// Who made a private directory ".morv-XXXXXX", and whether that run is gone,
// so that a later run can remove what a killed run left (SIGKILL, a crash,
// a failed removal). The owner is recorded in the directory's file "owner":
// host name, boot, process id and the process's start time, then one line
// "file PATH" for every temporary file the run made outside the directory.
// The directory's name tells the process id and a hash of the host name as
// well, so that a run killed before it wrote its record is known too.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"

namespace morv {

inline constexpr const char* kOwnerFile = "owner";
// A directory of another host, or one whose owner cannot be told, is
// removed only once it has been left this long.
inline constexpr long kStaleSeconds = 24L * 60 * 60;

struct RunOwner {
    std::string host;
    std::string boot;
    long pid = 0;
    unsigned long long start = 0;  // platform::process_start: clock ticks after the boot on Linux
    std::vector<std::string> files;
};

// This process.
RunOwner this_run();
// The directory name of this run: ".morv-" and six letters or digits.
std::string directory_name(const RunOwner& owner);
std::string owner_text(const RunOwner& owner);
// False when the text is no record.
bool read_owner(const std::string& text, RunOwner& owner);

// Whether the run that made the directory of that name, with that record
// (recorded: false when it has none) and left for seconds_left, is surely
// gone: on this host and boot its process is not running any more (or is
// another process now); on another host, or without a record of this host,
// it was left for kStaleSeconds.
bool owner_gone(const std::string& name, const RunOwner* recorded, long seconds_left, const RunOwner& self);

}  // namespace morv
