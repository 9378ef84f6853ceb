// A file that a run replaces whole or not at all: the text goes to a temporary
// file beside it, renamed over the name by commit() (or, for all outputs of
// a run at once, by base/OutputSet) and removed otherwise.
// Every output of a run goes this way; by kind of name: a regular file (or
// a new name) is replaced, a name that is no regular file (a FIFO, a
// terminal) is written in place, and standard output receives the whole
// text at commit() only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/OutputFile.h"
#include "base/RunState.h"

namespace morv {

class AtomicOutput {
public:
    // follow: a link is followed and its last target replaced, so the link
    //   stays; a name that exists and is no regular file is written in place.
    // replace: the name itself is replaced, a link by a regular file.
    enum class Links { follow, replace };

    // Creates the temporary file ".NAME.XXXXXX" in the target's directory,
    // with the mode the target has (or a new file would get). A name that
    // cannot be written ends the run with "[MORV] Error: Open file %s
    // error.\n" (the stored name) and open_status.
    AtomicOutput(RunState& run, const std::string& stored_name, Links links, int open_status);
    // Standard output (--output -): the text is kept in a temporary file in
    // the run's own directory and copied to the stream by commit(); messages
    // name it "standard output".
    AtomicOutput(RunState& run, std::FILE* standard_output);
    // Removes the temporary file unless it was committed.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    OutputFile& file() { return *file_; }
    // Closes the file and renames it over the name (or copies it to standard
    // output); a failure ends the run through the file's write error.
    void commit();
    // Closes and removes the temporary file; what a file written in place
    // received stays written. A removal that fails is reported ("[MORV]
    // Error deleting temporary files" and the name); the file then stays in
    // SignalCleanup's table, which the run's owner record keeps.
    void discard();

    bool in_place() const { return temporary_.empty(); }
    bool to_standard_output() const { return standard_output_ != nullptr; }

    // The steps of OutputSet, for a file that is replaced (neither in place
    // nor standard output); each false with errno set. set_aside gives the
    // older file a second name beside it (a hard link), unless there is
    // none or its file system has no hard links; put_in_place renames the
    // temporary file over the name; put_back undoes that with the older
    // file (or removes the new one where there was none); drop_aside
    // removes the second name.
    bool set_aside();
    bool put_in_place();
    bool put_back();
    bool drop_aside();
    const std::string& aside_name() const { return aside_; }
    // Flushes the written text to the disk (fsync) before the file is
    // closed; false with errno set.
    bool sync_to_disk();
    // Reports the failure of a step (errno) as a write error and ends the run.
    [[noreturn]] void fail() { file_->fail(); }

private:
    void open_temporary(RunState& run, const std::string& stored_name, const std::string& target, int mode,
                        int open_status);
    void copy_to_standard_output();

    std::optional<OutputFile> file_;
    std::string target_;     // the name renamed over
    std::string temporary_;  // empty when written in place
    std::string aside_;      // the older file's second name, while it has one
    bool replaced_existing_ = false;
    int descriptor_ = -1;  // the temporary file's, while its stream is open
    std::FILE* standard_output_ = nullptr;
    RunState* run_ = nullptr;
    bool done_ = false;
};

}  // namespace morv
