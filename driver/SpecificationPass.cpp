#include "driver/SpecificationPass.h"

#include <cstring>

#include "base/TextFile.h"
#include "base/WordSplitter.h"
#include "compile/RunRecord.h"

namespace morv {

namespace {
// A line is read in pieces of at most this many characters.
constexpr std::size_t kLinePiece = 255;

enum Section { kHeader = 0, kDefinitions = 1, kRules = 2, kUserCode = 3 };

// A piece of a header or user-code line; its line feed only with the
// line's last piece.
void write_piece(OutputFile& file, const std::string& piece, bool line_ends) {
    file.write(piece.c_str());
    if (line_ends) file.write("\n");
}
}  // namespace

// A line longer than one piece is still counted piece by piece, so every
// message keeps its line number; a header or user-code line is copied whole:
// its further pieces are neither separators nor empty lines.
int SpecificationPass::read_all() {
    RunState& run = context_.run;
    TextReader reader(files_.specification.get());
    std::string line;
    run.line_number = 0;
    physical_line_ = 1;
    bool line_goes_on = false;
    while (reader.read_line(line, kLinePiece)) {
        ++run.line_number;
        if (context_.record) context_.record->piece_read(line, section_);
        report_nul(line);
        // A piece shorter than the limit without a line feed ends the file.
        const bool line_ends = line.size() < kLinePiece || line.back() == '\n';
        if (line.back() == '\n') line.pop_back();
        if (line_goes_on) {
            copy_piece(line, line_ends);
            line_goes_on = !line_ends;
        } else {
            line_goes_on = handle_line(line, line_ends);
        }
        continued_ = !line_ends;
        if (line_ends) ++physical_line_;
    }
    if (reader.error() != 0) read_failed(run, files_.specification_name, reader.error());
    if (line_goes_on) copy_piece(std::string(), true);
    return section_;
}

// The words of a line end at a NUL byte, so no line can hold one: the text
// after it would be lost from the generated file without a word.
void SpecificationPass::report_nul(const std::string& piece) {
    const std::size_t nul = piece.find('\0');
    if (nul == std::string::npos) return;
    RunState& run = context_.run;
    run.column = static_cast<int>(nul) + 1;
    run.report_error("NUL byte in the specification");
}

void SpecificationPass::copy_piece(const std::string& piece, bool line_ends) {
    if (!files_.output || !files_.user_code) return;  // a run that writes no file (--try, --examples)
    if (section_ == kHeader) {
        if (directives_) directives_->header_line(files_.output->file(), physical_line_, continued_, piece, line_ends);
        else write_piece(files_.output->file(), piece, line_ends);
    } else {
        if (directives_) directives_->user_code_line(*files_.user_code, physical_line_, continued_, piece, line_ends);
        else write_piece(*files_.user_code, piece, line_ends);
    }
}

bool SpecificationPass::handle_line(const std::string& line, bool line_ends) {
    WordSplitter splitter(line);
    const char* first = splitter.next_word(' ');
    if (!first) return false;
    const std::string word = first;
    const std::string rest = splitter.rest();
    if (word == "%%") {
        ++section_;
        return false;
    }
    RunState& run = context_.run;
    switch (section_) {
        case kHeader:
        case kUserCode:
            copy_piece(line, line_ends);
            return !line_ends;
        case kDefinitions:
            if (run.options.verbose) run.say("Processing %s\n", line.c_str());
            if (context_.record) context_.record->definition(word, rest);
            compiler_.define(word, rest);
            break;
        case kRules:
            handle_rule(line, word, rest);
            break;
        default:
            run.report_error("Unknown command - %%");
            break;
    }
    return false;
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
    if (directives_) {
        directives_->action_case(*files_.actions, physical_line_);
        write_action_case(*files_.actions, rule_number_, LineDirectives::action_at_its_column(line, action));
    } else {
        write_action_case(*files_.actions, rule_number_, action);
    }
    ++rule_number_;
}

void read_specification(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, LineDirectives* directives) {
    SpecificationPass pass(context, files, compiler, directives);
    if (pass.read_all() != 3) {
        context.run.say("[MORV] Error: Wrong input file format - 3 '%s' is expected\n", "%%");
        context.run.fatal(1);
    }
}

}  // namespace morv
