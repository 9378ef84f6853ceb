/*
 * Gives a run its own directory for working files and clears away those of runs that are gone. The
 * constructor first sweeps the current directory, then makes a directory and writes the owner
 * record by which later runs judge it. An empty path_ means that none was made; SignalCleanup is
 * told of the directory, its files and the open record as they come about. The destructor takes
 * all this back and leaves the directory only where something could not be removed.
 */
#include "output/PrivateDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/FileNames.h"
#include "base/OutputFile.h"
#include "base/Platform.h"
#include "base/SignalCleanup.h"
#include "base/SystemFile.h"
#include "base/TextFile.h"
#include "output/RunOwner.h"

namespace morv {

namespace {

const char* const kWorkingFiles[] = {kUserCodeFile, kActionFile, kTableFile, kTraceFileName};

// Both names that make() can give have this shape, the one from directory_name and the random one:
// six characters of prefix, then six letters or digits.
bool is_private_name(const std::string& name) {
    return name.size() == 12 && name.compare(0, 6, ".morv-") == 0 &&
           name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 6) ==
               std::string::npos;
}

// The record's text; empty when there is none.
std::string record_text(const std::string& directory) {
    FilePtr file(open_stream(directory + "/" + kOwnerFile, "rb"));
    if (!file) return std::string();
    std::string text;
    char piece[4096];
    for (std::size_t n; (n = read_block(file.get(), piece, sizeof piece)) > 0;) text.append(piece, n);
    return text;
}

// A name already gone counts as removed, since another run may be sweeping the same directory.
bool removed(bool done) { return done || errno == ENOENT; }

// The directory and what it holds, after the files of its record (only
// names of temporary files, which begin with a dot); false with errno
// when something stays.
bool remove_directory(const std::string& path, const std::vector<std::string>& recorded) {
    bool all = true;
    // Kept apart from errno, which later calls may overwrite; the last failure is the one handed
    // back.
    int error = 0;
    for (const std::string& file : recorded) {
        const std::size_t slash = file.rfind('/');
        // With "out/.tmp" the character after the slash is a dot and the file goes; "out/main.c"
        // is passed over.
        if (file[slash == std::string::npos ? 0 : slash + 1] != '.') continue;
        if (!removed(platform::remove_file(file))) all = false, error = errno;
    }
    for (const std::string& name : platform::directory_entries(path))
        if (!removed(platform::remove_file(path + "/" + name))) all = false, error = errno;
    // Comes last, since a directory must be empty before it can be removed.
    if (!removed(platform::remove_directory(path))) all = false, error = errno;
    errno = error;
    return all;
}

// Whether the run that left the directory is gone.
bool left_by_gone_run(const std::string& name, const RunOwner& self, RunOwner& owner) {
    if (platform::kind_of(name) != platform::FileKind::directory || !platform::owned_by_this_user(name)) return false;
    const std::string text = record_text(name);
    const bool recorded = read_owner(text, owner);
    const long long record_time = recorded ? platform::modified_time(name + "/" + kOwnerFile) : -1;
    // Without a readable record or its time, the age is counted from the directory's own
    // modification.
    const long long since = record_time >= 0 ? record_time : platform::modified_time(name);
    return owner_gone(name, recorded ? &owner : nullptr, static_cast<long>(std::time(nullptr) - since), self);
}

}  // namespace

void remove_stale_directories(RunState& run) {
    const RunOwner self = this_run();
    for (const std::string& name : platform::directory_entries(".")) {
        if (!is_private_name(name)) continue;
        RunOwner owner;
        if (!left_by_gone_run(name, self, owner)) continue;
        if (remove_directory(name, owner.files) && run.options.verbose)
            run.say("Removed %s, left by a run that is gone\n", name.c_str());
    }
}

PrivateDirectory::PrivateDirectory(RunState& run) : run_(run) {
    remove_stale_directories(run);
    make();
    if (path_.empty()) open_failed(run, kUserCodeFile, 2);
    run.work_dir = path_;
}

// The directory's name tells the process; a name taken already (by a
// directory that could not be removed) gives way to a random one.
void PrivateDirectory::make() {
    const RunOwner self = this_run();
    std::string name = directory_name(self);
    // Held until make() returns, so that no signal handler meets a directory that is made but not
    // yet registered.
    SignalsHeld held;
    if (!platform::make_directory(name)) {
        // Any error but a taken name leaves path_ empty, on which the constructor ends the run.
        if (errno != EEXIST) return;
        std::string pattern = ".morv-XXXXXX";
        if (!platform::create_unique_directory(pattern)) return;
        name = pattern;
    }
    path_ = name;
    SignalCleanup::set_directory(path_);
    // Registered before they exist, so a file is covered from the moment it is created.
    for (const char* file : kWorkingFiles) SignalCleanup::add_file(path_ + "/" + file);
    const std::string record_path = path_ + "/" + kOwnerFile;
    SignalCleanup::add_file(record_path);
    record_ = platform::create_record_file(record_path);
    const std::string text = owner_text(self);
    if (record_ < 0 || !write_all(record_, text.data(), text.size())) {
        if (record_ >= 0) platform::close_descriptor(record_);
        record_ = -1;
        // Without its record the directory would tell later runs nothing but its name and age, so
        // it is given up and path_ emptied to signal the failure.
        remove_directory(path_, {});
        SignalCleanup::forget_directory();
        path_.clear();
        return;
    }
    SignalCleanup::set_record(record_);
}

bool PrivateDirectory::remove_all() {
    // SignalCleanup must let go of the descriptor before it is closed, or it would be left holding
    // a dead number.
    SignalCleanup::set_record(-1);
    if (record_ >= 0) platform::close_descriptor(record_);
    record_ = -1;
    if (SignalCleanup::holds_files_outside()) {
        // The record names them: only the working files go.
        for (const char* name : kWorkingFiles) platform::remove_file(path_ + "/" + name);
        // Tells the destructor why the directory stays; its record lets a later run's sweep remove
        // the files outside.
        errno = EEXIST;
        return false;
    }
    return remove_directory(path_, {});
}

PrivateDirectory::~PrivateDirectory() {
    SignalsHeld held;
    if (!remove_all()) {
        // Taken at once, before another call can change errno.
        const bool kept_for_files = errno == EEXIST;
        report_left_behind(run_, path_, kept_for_files ? "it names files left behind" : std::strerror(errno));
    }
    SignalCleanup::forget_all();
    run_.work_dir.clear();
}

void PrivateDirectory::keep_files() {
    if (kept_) return;
    // Set before the first rename, so a second call does nothing even if this one stops midway.
    kept_ = true;
    for (const char* name : kWorkingFiles) {
        const std::string from = run_.work_path(name);
        if (platform::kind_of(from) == platform::FileKind::missing) {
            if (errno == ENOENT) continue;  // a file this run did not write
            write_failed(run_, name, errno);
        }
        if (platform::replace_file(from, name)) continue;
        write_failed(run_, name, errno);
    }
}

}  // namespace morv
