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
    void handle_line(const std::string& line);
    void handle_rule(const std::string& line, const std::string& pattern, const std::string& action);

    RunContext& context_;
    WorkingFiles& files_;
    RuleCompiler& compiler_;
    int section_ = 0;
    int rule_number_ = 1;
};

}  // namespace morv
