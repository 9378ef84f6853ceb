/*
 * Writes one working sequence as blank-separated text through an OutputFile, which takes over the
 * opened file and is closed explicitly.
 */
#include "retree/TraceFile.h"

#include <cstdio>
#include <string>

#include "base/OutputFile.h"
#include "base/TextFile.h"

namespace morv {

void write_trace_file(RunState& run, const std::vector<Token>& sequence) {
    FilePtr file(open_file(run.work_path(kTraceFileName), "w+b"));
    if (!file) return;
    OutputFile trace(run, std::move(file), kTraceFileName);
    trace.write(trace_text(sequence));
    trace.close();
}

}  // namespace morv
