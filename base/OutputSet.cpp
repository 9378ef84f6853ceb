#include "base/OutputSet.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "base/SignalCleanup.h"

namespace morv {

namespace {

bool replaced(const AtomicOutput* output) { return !output->in_place() && !output->to_standard_output(); }

// Undoes the renames of the first `done` outputs, then drops every second
// name; the failure of the call that set error ends the run for `failed`.
[[noreturn]] void take_back(const std::vector<AtomicOutput*>& outputs, std::size_t done, AtomicOutput& failed,
                            int error) {
    for (std::size_t i = 0; i < done; ++i)
        if (replaced(outputs[i])) outputs[i]->put_back();
    for (AtomicOutput* output : outputs)
        if (replaced(output)) output->drop_aside();
    errno = error;
    failed.fail();
}

// MORV_FSYNC=1: each output reaches the disk before its rename.
bool syncs_to_disk() {
    const char* chosen = std::getenv("MORV_FSYNC");
    return chosen && std::string(chosen) == "1";
}

}  // namespace

void commit_together(const std::vector<AtomicOutput*>& outputs) {
    if (syncs_to_disk())
        for (AtomicOutput* output : outputs)
            if (replaced(output) && !output->sync_to_disk()) output->fail();
    for (AtomicOutput* output : outputs) output->file().close();
    for (AtomicOutput* output : outputs)
        if (!replaced(output)) output->commit();
    SignalsHeld held;
    for (AtomicOutput* output : outputs)
        if (replaced(output) && !output->set_aside()) take_back(outputs, 0, *output, errno);
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (replaced(outputs[i]) && !outputs[i]->put_in_place()) take_back(outputs, i, *outputs[i], errno);
    for (AtomicOutput* output : outputs)
        if (replaced(output)) output->drop_aside();
}

}  // namespace morv
