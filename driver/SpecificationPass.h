// The one pass over the specification: lines split into first word and
// rest, "%%" separators counting the sections, each other non-empty line
// handed to its section's handler (header, definitions, rules, user code).
#pragma once

#include <string>

#include "output/LineDirectives.h"
#include "compile/RuleCompiler.h"
#include "compile/RunContext.h"
#include "output/WorkingFiles.h"

namespace morv {

class SpecificationPass {
public:
    // directives: the #line writer of --line-directives, or none.
    SpecificationPass(RunContext& context, WorkingFiles& files, RuleCompiler& compiler,
                      LineDirectives* directives = nullptr)
        : context_(context), files_(files), compiler_(compiler), directives_(directives) {}

    // Reads the whole specification; returns the number of separators seen.
    int read_all();

private:
    // Handles one piece; true when it is a header or user-code piece whose
    // line goes on in the next one (its line feed is then not written yet).
    bool handle_line(const std::string& line, bool line_ends);
    // Writes a piece of a header or user-code line, in this section, with
    // the line feed when the line ends there.
    // A NUL byte is reported at its column (1 for the piece's first byte).
    void report_nul(const std::string& piece);
    void copy_piece(const std::string& piece, bool line_ends);
    void handle_rule(const std::string& line, const std::string& pattern, const std::string& action);

    RunContext& context_;
    WorkingFiles& files_;
    RuleCompiler& compiler_;
    LineDirectives* directives_;
    long physical_line_ = 0;  // of the piece being handled; a long line's pieces share it
    bool continued_ = false;  // the piece goes on a line that the last piece began
    int section_ = 0;
    int rule_number_ = 1;
};

// The pass over the specification, which must hold exactly three
// separators (else the run ends with status 1).
void read_specification(RunContext& context, WorkingFiles& files, RuleCompiler& compiler,
                        LineDirectives* directives = nullptr);

}  // namespace morv
