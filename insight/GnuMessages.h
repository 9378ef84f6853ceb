// --gnu-messages: every error message of the run printed once more on
// standard error as FILE:LINE:COLUMN: error: TEXT (the column counted from
// the start of the line), or FILE: error: TEXT for one without a line, with
// the system's reason for a file that cannot be opened.
#pragma once

#include <cstdio>
#include <string>

#include "base/RunState.h"
#include "compile/RunRecord.h"

namespace morv {

// Makes run print the editor form of its messages to out from now on; the
// record tells the line being handled.
void print_gnu_messages(RunState& run, const RunRecord& record, const std::string& specification, std::FILE* out);

// The editor form of one message text ("" for a text that is no error).
std::string gnu_message(const std::string& text, const RunRecord& record, const std::string& specification,
                        int saved_errno);

}  // namespace morv
