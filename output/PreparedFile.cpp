/*
 * Hands back a file already written and closed, so that only the caller's commit() is left to do.
 */
#include "output/PreparedFile.h"

namespace morv {

std::unique_ptr<AtomicOutput> prepare_file(RunState& run, const std::string& name, const std::string& text) {
    auto file = std::make_unique<AtomicOutput>(run, name, AtomicOutput::Links::follow, 2);
    file->file().write(text);
    file->file().close();
    return file;
}

}  // namespace morv
