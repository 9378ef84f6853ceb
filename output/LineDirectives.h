// The #line lines of --line-directives: the header section, every action and
// the user code point back to their physical lines in the specification, so
// that a C compiler names those; the text the run writes itself points back
// to the generated file. Without the option none of this is written.
#pragma once

#include <string>
#include <vector>

#include "base/OutputFile.h"

namespace morv {

// A name as a C string literal's text: "\" and the quote escaped.
std::string line_directive_name(const std::string& name);

class LineDirectives {
public:
    // The names as they are to appear: the specification as given on the
    // command line, the generated file as it is written.
    LineDirectives(const std::string& specification, const std::string& output);

    // Writes a piece of a line of the header section (to the generated file)
    // or of the user code (to the user-code file), with its "\n" when the line
    // ends there, after a #line when the compiler's own count would not give
    // the line its physical number. A piece after the first of a long line
    // goes on the same line and gets none.
    void header_line(OutputFile& output, long physical, bool continued, const std::string& piece, bool line_ends);
    void user_code_line(OutputFile& user_code, long physical, bool continued, const std::string& piece, bool line_ends);

    // The action as the action file holds it under the option: after blanks
    // that stand for the pattern and the blank before the action (a tab as a
    // tab), so that the compiler's column is the action's column in the
    // specification, tabs to 8 included. rule_line is the whole rule line.
    static std::string action_at_its_column(const std::string& rule_line, const std::string& action);

    // Notes that the next case of the action file, whose action stands on
    // the given physical line, begins where the action file stands now.
    void action_case(OutputFile& actions, long physical);

    // Counts lines that the run wrote before the header section.
    void lines_before_header(long lines) { header_.lines += lines; }

    // Hands the generated file back to itself after the header section.
    void after_header(OutputFile& output);
    // Copies the action file from its start with a #line before every action
    // and one back to the generated file after it. lines_before is the number
    // of lines that the assembly has written since after_header.
    void copy_actions(OutputFile& actions, OutputFile& output, long lines_before);

private:
    // What a C compiler takes the next line of one written stream to be.
    struct Stream {
        long next_physical = 0;  // as the compiler counts; 0: not pointing at the specification
        long lines = 0;          // lines written to the stream so far
    };
    void spec_line(Stream& stream, OutputFile& file, long physical, bool continued, const std::string& piece,
                   bool line_ends);
    void to_spec(OutputFile& file, long physical) const;
    void to_output(OutputFile& file, long next_line) const;

    struct ActionCase {
        long offset;  // of the case's first byte in the action file
        long physical;
    };

    std::string specification_;
    std::string output_;
    Stream header_;
    Stream user_code_;
    std::vector<ActionCase> cases_;
};

}  // namespace morv
