/*
 * Writes and commits in one call, where prepare_file leaves the commit to its caller.
 */
#include "driver/ReplaceFile.h"

#include "base/AtomicOutput.h"

namespace morv {

void replace_file(RunState& run, const std::string& name, const std::string& text) {
    AtomicOutput file(run, name, AtomicOutput::Links::follow, 2);
    file.file().write(text);
    file.commit();
}

}  // namespace morv
