#include "driver/LineDirectives.h"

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

void LineDirectives::to_spec(std::FILE* file, long physical) const {
    std::fprintf(file, "#line %ld \"%s\"\n", physical, specification_.c_str());
}

void LineDirectives::to_output(std::FILE* file, long next_line) const {
    std::fprintf(file, "#line %ld \"%s\"\n", next_line, output_.c_str());
}

// A line that is not the one after the last (after a skipped empty line or
// separator, or after the pieces of a long line) gets a #line of its own.
void LineDirectives::spec_line(Stream& stream, std::FILE* file, long physical, bool continued,
                               const std::string& line) {
    if (!continued && stream.next_physical != physical) {
        to_spec(file, physical);
        ++stream.lines;
        stream.next_physical = physical;
    }
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    ++stream.lines;
    if (stream.next_physical != 0) ++stream.next_physical;
}

void LineDirectives::header_line(std::FILE* output, long physical, bool continued, const std::string& line) {
    spec_line(header_, output, physical, continued, line);
}

void LineDirectives::user_code_line(std::FILE* user_code, long physical, bool continued, const std::string& line) {
    spec_line(user_code_, user_code, physical, continued, line);
}

void LineDirectives::action_case(std::FILE* actions, long physical) {
    cases_.push_back(ActionCase{std::ftell(actions), physical});
}

void LineDirectives::after_header(std::FILE* output) {
    // This #line is the header's last line plus one; the banner follows it.
    to_output(output, header_.lines + 2);
    ++header_.lines;
    header_.next_physical = 0;
}

void LineDirectives::copy_actions(std::FILE* actions, std::FILE* output, long lines_before) {
    std::string text;
    std::rewind(actions);
    char piece[4096];
    for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, actions)) > 0;) text.append(piece, n);

    long written = header_.lines + lines_before;  // lines of the generated file so far
    std::size_t from = 0;
    auto copy_to = [&](std::size_t end) {
        for (std::size_t i = from; i < end; ++i) written += text[i] == '\n';
        std::fwrite(text.data() + from, 1, end - from, output);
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
