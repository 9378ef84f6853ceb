#include "driver/SpecificationPass.h"

#include <cstring>

#include "base/TextFile.h"
#include "base/WordSplitter.h"
#include "driver/RunRecord.h"

namespace morv {

namespace {
// A line is read in pieces of at most this many characters.
constexpr std::size_t kLinePiece = 255;

enum Section { kHeader = 0, kDefinitions = 1, kRules = 2, kUserCode = 3 };

// A run that writes no file (--try, --examples) has no files to copy to.
void write_line(std::FILE* file, const std::string& line) {
    if (!file) return;
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
}
}  // namespace

int SpecificationPass::read_all() {
    RunState& run = context_.run;
    TextReader reader(files_.specification.get());
    std::string line;
    run.line_number = 0;
    physical_line_ = 1;
    while (reader.read_line(line, kLinePiece)) {
        ++run.line_number;
        if (context_.record) context_.record->piece_read(line, section_);
        bool line_ends = !line.empty() && line.back() == '\n';
        if (line_ends) line.pop_back();
        handle_line(line);
        continued_ = !line_ends;
        if (line_ends) ++physical_line_;
    }
    return section_;
}

void SpecificationPass::handle_line(const std::string& line) {
    WordSplitter splitter(line);
    const char* first = splitter.next_word(' ');
    if (!first) return;
    const std::string word = first;
    const std::string rest = splitter.rest();
    if (word == "%%") {
        ++section_;
        return;
    }
    RunState& run = context_.run;
    switch (section_) {
        case kHeader:
            if (directives_) directives_->header_line(files_.output.get(), physical_line_, continued_, line);
            else write_line(files_.output.get(), line);
            break;
        case kDefinitions:
            if (run.options.verbose) run.say("Processing %s\n", line.c_str());
            if (context_.record) context_.record->definition(word, rest);
            compiler_.define(word, rest);
            break;
        case kRules:
            handle_rule(line, word, rest);
            break;
        case kUserCode:
            if (directives_) directives_->user_code_line(files_.user_code.get(), physical_line_, continued_, line);
            else write_line(files_.user_code.get(), line);
            break;
        default:
            run.report_error("Unknown command - %%");
            break;
    }
}

void SpecificationPass::handle_rule(const std::string& line, const std::string& pattern, const std::string& action) {
    RunState& run = context_.run;
    if (run.options.verbose) run.say("Processing %s\n", line.c_str());
    if (context_.record) context_.record->rule(pattern, action);
    // The case is written only for a rule whose automaton was built, so a
    // failed rule leaves no case behind that the next rule's number repeats.
    if (!compiler_.compile_rule(pattern, rule_number_)) return;
    if (!files_.actions) {  // a run that writes no file
        ++rule_number_;
        return;
    }
    if (directives_) directives_->action_case(files_.actions.get(), physical_line_);
    write_action_case(files_.actions.get(), rule_number_, action);
    ++rule_number_;
}

}  // namespace morv
