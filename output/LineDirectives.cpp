#include "output/LineDirectives.h"

namespace morv {

std::string line_directive_name(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

LineDirectives::LineDirectives(const std::string& specification, const std::string& output)
    : specification_(line_directive_name(specification)), output_(line_directive_name(output)) {}

void LineDirectives::to_spec(OutputFile& file, long physical) const {
    file.print("#line %ld \"%s\"\n", physical, specification_.c_str());
}

void LineDirectives::to_output(OutputFile& file, long next_line) const {
    file.print("#line %ld \"%s\"\n", next_line, output_.c_str());
}

// A line that is not the one after the last (after a skipped empty line or
// separator, or after the pieces of a long line) gets a #line of its own.
void LineDirectives::spec_line(Stream& stream, OutputFile& file, long physical, bool continued,
                               const std::string& piece, bool line_ends) {
    if (!continued && stream.next_physical != physical) {
        to_spec(file, physical);
        ++stream.lines;
        stream.next_physical = physical;
    }
    file.write(piece.c_str());
    if (!line_ends) return;
    file.write("\n");
    ++stream.lines;
    if (stream.next_physical != 0) ++stream.next_physical;
}

void LineDirectives::header_line(OutputFile& output, long physical, bool continued, const std::string& piece,
                                 bool line_ends) {
    spec_line(header_, output, physical, continued, piece, line_ends);
}

void LineDirectives::user_code_line(OutputFile& user_code, long physical, bool continued, const std::string& piece,
                                    bool line_ends) {
    spec_line(user_code_, user_code, physical, continued, piece, line_ends);
}

std::string LineDirectives::action_at_its_column(const std::string& rule_line, const std::string& action) {
    if (action.empty() || action.size() > rule_line.size()) return action;
    std::string padded = rule_line.substr(0, rule_line.size() - action.size());
    for (char& c : padded)
        if (c != '\t') c = ' ';
    return padded + action;
}

void LineDirectives::action_case(OutputFile& actions, long physical) {
    cases_.push_back(ActionCase{actions.position(), physical});
}

void LineDirectives::after_header(OutputFile& output) {
    // This #line is the header's last line plus one; the banner follows it.
    to_output(output, header_.lines + 2);
    ++header_.lines;
    header_.next_physical = 0;
}

void LineDirectives::copy_actions(OutputFile& actions, OutputFile& output, long lines_before) {
    const std::string text = actions.read_back();

    long written = header_.lines + lines_before;  // lines of the generated file so far
    std::size_t from = 0;
    auto copy_to = [&](std::size_t end) {
        for (std::size_t i = from; i < end; ++i) written += text[i] == '\n';
        output.write(std::string_view(text.data() + from, end - from));
        from = end;
    };
    auto line_end = [&](std::size_t at) {
        std::size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end + 1;
    };
    for (const ActionCase& action : cases_) {
        copy_to(static_cast<std::size_t>(action.offset));
        copy_to(line_end(from));  // "case N:"
        to_spec(output, action.physical);
        ++written;
        copy_to(line_end(from));  // the action, with the line end that the break line opens with
        to_output(output, written + 2);
        ++written;
    }
    copy_to(text.size());
}

}  // namespace morv
