// The one pass over the specification: lines split into first word and
// rest, "%%" separators counting the sections, each other non-empty line
// handed to its section's handler (header, definitions, rules, user code).
#pragma once

#include <string>

#include "driver/RuleCompiler.h"
#include "driver/RunContext.h"
#include "driver/WorkingFiles.h"

namespace morv {

class SpecificationPass {
public:
    SpecificationPass(RunContext& context, WorkingFiles& files, RuleCompiler& compiler)
        : context_(context), files_(files), compiler_(compiler) {}

    // Reads the whole specification; returns the number of separators seen.
    int read_all();

private:
    // Handles one piece; true when it is a header or user-code piece whose
    // line goes on in the next one (its line feed is then not written yet).
    bool handle_line(const std::string& line, bool line_ends);
    // The file that header or user-code lines go to in this section, if any.
    OutputFile* copy_target();
    void handle_rule(const std::string& line, const std::string& pattern, const std::string& action);

    RunContext& context_;
    WorkingFiles& files_;
    RuleCompiler& compiler_;
    int section_ = 0;
    int rule_number_ = 1;
};

}  // namespace morv
