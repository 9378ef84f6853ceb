#include "insight/TryScan.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <regex>

#include "insight/ListingText.h"
#include "insight/ScanTable.h"

namespace morv {

namespace {

bool read_all(std::FILE* file, std::string& bytes) {
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
    return !std::ferror(file);
}

// Line and column as the scanner counts them: a line feed starts the next
// line, every other byte is one column; both stop at the largest int.
struct Position {
    long long line = 1;
    long long column = 1;

    void advance(const std::string& text, std::size_t from, std::size_t length) {
        for (std::size_t i = from; i < from + length; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }
    int shown(long long n) const { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }
};

}  // namespace

TryValue try_value(const RuleRecord& rule) {
    static const std::regex returns("^[ \\t]*return[ \\t]*\"([^\"\\\\]*)\"[ \\t]*;[ \\t]*$");
    static const std::regex nothing("^[ \\t;]*$");
    std::smatch match;
    if (std::regex_match(rule.action, match, returns)) return TryValue{false, match[1]};
    if (std::regex_match(rule.action, nothing)) return TryValue{true, ""};
    return TryValue{false, "<rule " + std::to_string(rule.number) + " " + rule.pattern + ">"};
}

int try_scan(const std::string& input, const Dfa& master, const RunRecord& record, bool no_case, std::FILE* out,
             std::FILE* err) {
    std::FILE* file = input == "-" ? stdin : std::fopen(input.c_str(), "rb");
    if (!file) {
        std::fprintf(err, "cannot open %s: %s\n", input.c_str(), std::strerror(errno));
        return 1;
    }
    std::string text;
    const bool read = read_all(file, text);
    if (file != stdin) std::fclose(file);
    std::vector<TryValue> values(1);  // values[n]: rule n's
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0) continue;
        if (static_cast<std::size_t>(rule.number) >= values.size()) values.resize(rule.number + 1, TryValue{true, ""});
        values[rule.number] = try_value(rule);
    }
    const ScanTable table(master, no_case);
    Position at;
    for (std::size_t start = 0; start < text.size();) {
        auto [length, rule] = longest_match(table, text, start);
        if (rule == 0) {
            std::fprintf(err, "%d:%d: unexpected character %s\n", at.shown(at.line), at.shown(at.column),
                         listing_text(text.substr(start, 1)).c_str());
            at.advance(text, start, 1);
            ++start;
            continue;
        }
        const TryValue value = rule < static_cast<int>(values.size()) ? values[rule] : TryValue{true, ""};
        if (!value.skips) {
            std::fprintf(out, "%d:%d\t%s\t%s\n", at.shown(at.line), at.shown(at.column), value.text.c_str(),
                         listing_text(text.substr(start, length)).c_str());
        }
        at.advance(text, start, length);
        start += length;
    }
    std::fflush(out);
    if (!read) {
        std::fprintf(err, "%d:%d: read error: %s\n", at.shown(at.line), at.shown(at.column), std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace morv
