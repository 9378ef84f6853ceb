#include "retree/TraceFile.h"

#include <cstdio>
#include <string>

#include "base/TextFile.h"

namespace morv {

void write_trace_file(const std::vector<Token>& sequence) {
    std::FILE* trace = open_file(kTraceFileName, "w+");
    if (!trace) return;
    const std::string text = trace_text(sequence);
    std::fwrite(text.data(), 1, text.size(), trace);
    std::fclose(trace);
}

}  // namespace morv
