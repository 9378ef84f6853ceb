#include "base/AtomicOutput.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "base/Platform.h"
#include "base/SignalCleanup.h"
#include "base/SystemFile.h"
#include "base/TextFile.h"

namespace morv {

namespace {

constexpr const char* kStandardOutputName = "standard output";

// Where the last part of a path begins: after its last separator.
std::size_t last_part(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (platform::is_separator(path[i - 1])) return i;
    return 0;
}

// Removes a temporary file of the run; one that cannot be removed is
// reported and stays in SignalCleanup's table, which the run's owner record
// keeps for the next run. Called with the signals held.
bool remove_or_report(RunState& run, const std::string& path) {
    if (platform::remove_file(path) || errno == ENOENT) {
        SignalCleanup::forget_file(path);
        return true;
    }
    report_left_behind(run, path, std::strerror(errno));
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
    std::mt19937 random(static_cast<unsigned>(now) ^ (static_cast<unsigned>(platform::process_id()) << 16));
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
        SignalCleanup::add_file(name);
        const int descriptor = platform::create_new_file(name);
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

}  // namespace

AtomicOutput::AtomicOutput(RunState& run, const std::string& stored_name, Links links, int open_status) : run_(&run) {
    const std::string name = platform_name(stored_name);
    // Following every link: /dev/stdout ends at a pipe or a terminal, whose
    // link text is no file name. A link that is replaced is no directory,
    // whatever it points to.
    using platform::FileKind;
    const FileKind kind = links == Links::follow ? platform::kind_behind(name) : platform::kind_of(name);
    if (kind == FileKind::directory) open_failed(run, stored_name, open_status);
    if (links == Links::follow && kind != FileKind::missing && kind != FileKind::regular) {
        FilePtr in_place(open_file(stored_name, "w+b"));
        if (!in_place) open_failed(run, stored_name, open_status);
        file_.emplace(run, std::move(in_place), stored_name);
        return;
    }
    target_ = links == Links::follow ? platform::final_target(name) : name;
    if (target_.empty()) open_failed(run, stored_name, open_status);
    const int own_mode = platform::permission_bits(target_);
    const int mode = own_mode >= 0 ? own_mode : platform::new_file_permissions();
    open_temporary(run, stored_name, target_, mode, open_status);
}

void AtomicOutput::open_temporary(RunState& run, const std::string& stored_name, const std::string& target, int mode,
                                  int open_status) {
    const std::size_t base = last_part(target);
    const std::string prefix = target.substr(0, base) + "." + target.substr(base) + ".";
    std::FILE* stream = nullptr;
    {
        SignalsHeld held;
        const int descriptor = create_temporary(prefix, temporary_);
        if (descriptor >= 0) {
            // The replaced file's mode, or the run fails: a mode-0644
            // output must not come back as 0600.
            if (platform::set_permissions(descriptor, mode)) stream = stream_on(descriptor, "w+b");
            else platform::close_descriptor(descriptor);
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
        if (!write_all(platform::descriptor_of(standard_output_), block, n))
            write_failed(*run_, kStandardOutputName, errno);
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
        if (!platform::replace_file(temporary_, target_)) file_->fail();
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
    if (platform::kind_of(target_) == platform::FileKind::missing) return errno == ENOENT;
    replaced_existing_ = true;
    // Named to the record first, like a temporary file.
    const std::string aside = temporary_ + ".old";
    SignalCleanup::add_file(aside);
    if (!platform::make_hard_link(target_, aside)) {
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
        return platform::sync_descriptor(descriptor_);
    }
    // Closed already (a prepared file): its name gives a descriptor again.
    const int descriptor = platform::open_for_reading(temporary_);
    if (descriptor < 0) return false;
    const bool synced = platform::sync_descriptor(descriptor);
    platform::close_descriptor(descriptor);
    return synced;
}

bool AtomicOutput::put_in_place() {
    if (!platform::replace_file(temporary_, target_)) return false;
    SignalCleanup::forget_file(temporary_);
    done_ = true;
    return true;
}

bool AtomicOutput::put_back() {
    if (aside_.empty()) return replaced_existing_ || platform::remove_file(target_);
    if (!platform::replace_file(aside_, target_)) return false;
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
