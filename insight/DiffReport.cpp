/*
 * Turns the outcome of a comparison of two scanners into text. For a difference it scans the found
 * input with both tables, walks the two token streams in step to the first token that disagrees,
 * and describes that token from each side's record. Tokens agree by start, length and action
 * number, not by rule number, because the two specifications may number their rules differently.
 * The action numbers mean something only if both sides got them from one call of action_numbers,
 * which numbers both records through a shared map.
 */
#include "insight/DiffReport.h"

#include <map>

#include "base/QuietAction.h"
#include "insight/ListingText.h"
#include "insight/TryScan.h"

namespace morv {

namespace {

// Only blanks and tabs go, so a line break at either end stays and keeps two action texts
// different.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The result is indexed by rule number; index 0 and gaps in the numbering hold 0. The map carries
// over from one record to the next, which is what gives equal actions equal numbers.
std::vector<int> numbers_of(const RunRecord& record, std::map<std::string, int>& numbers) {
    std::vector<int> action(1, 0);
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0) continue;
        if (static_cast<std::size_t>(rule.number) >= action.size()) action.resize(rule.number + 1, 0);
        // Every action that does nothing does the same: it returns nothing.
        const std::string key = does_nothing(quiet_action(rule.action)) ? "" : trimmed(rule.action);
        // The size is read before the insertion, so the first new text gets 1 and the next 2; a
        // known text keeps the number it has.
        auto found = numbers.emplace(key, static_cast<int>(numbers.size()) + 1).first;
        action[static_cast<std::size_t>(rule.number)] = found->second;
    }
    return action;
}

// Rule 0 has no action, so it gets a value of its own instead of the unused entry at index 0.
int action_of(const ScannedToken& token, const std::vector<int>& actions) {
    return token.rule == 0 ? kUnexpectedByte : actions[static_cast<std::size_t>(token.rule)];
}

// Line and column of a byte, as the scanner counts them.
std::string position(const std::string& text, std::size_t at) {
    // Both counts start at 1 and columns count bytes: offset 4 in "ab\ncd" is 2:2.
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// What a token of a rule gives: "value V", "skipped" or "action TEXT".
std::string token_value(const ReportedSide& side, const ScannedToken& token) {
    const RuleRecord* rule = side.record.rule_numbered(token.rule);
    const TryValue value = rule ? try_value(*rule) : TryValue{true, ""};
    if (value.skips) return "skipped";
    // A value text that starts with "<rule " is no real value, so the action itself is shown.
    // Without a rule the text is empty, so the pointer isn't used here when null.
    if (value.text.rfind("<rule ", 0) == 0) return "action " + trimmed(rule->action);
    return "value " + value.text;
}

// The action text, for the sides whose values read alike.
std::string action_text(const ReportedSide& side, const ScannedToken& token) {
    const RuleRecord* rule = side.record.rule_numbered(token.rule);
    const std::string action = rule ? trimmed(rule->action) : "";
    return action.empty() ? " (no action)" : " (action " + action + ")";
}

// ""TEXT" rule N PATTERN, value V" (or "skipped", "action TEXT"), or
// ""TEXT" unexpected character".
std::string token_line(const ReportedSide& side, const std::string& text, const ScannedToken& token) {
    const std::string shown = "\"" + listing_text(text.substr(token.start, token.length)) + "\"";
    if (token.rule == 0) return shown + " unexpected character";
    const RuleRecord* rule = side.record.rule_numbered(token.rule);
    return shown + " rule " + std::to_string(token.rule) + " " + (rule ? rule->pattern : "") + ", " +
           token_value(side, token);
}

}  // namespace

std::vector<ScannedToken> token_stream(const ScanTable& table, const std::string& text) {
    std::vector<ScannedToken> tokens;
    for (std::size_t start = 0; start < text.size();) {
        auto [length, rule] = longest_match(table, text, start);
        // An unmatched byte becomes a token of length 1, which keeps the loop moving. A matched
        // rule must come with a length above 0 for the same reason.
        if (rule == 0) length = 1;
        tokens.push_back(ScannedToken{start, length, rule});
        start += length;
    }
    return tokens;
}

std::pair<std::vector<int>, std::vector<int>> action_numbers(const RunRecord& a, const RunRecord& b) {
    std::map<std::string, int> numbers;
    std::vector<int> first = numbers_of(a, numbers);
    // The second call must use the map the first one filled: if a text got 3 in a, it gets 3 in b
    // as well.
    return {first, numbers_of(b, numbers)};
}

int first_difference(const std::vector<ScannedToken>& a, const std::vector<int>& actions_a,
                     const std::vector<ScannedToken>& b, const std::vector<int>& actions_b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].start != b[i].start || a[i].length != b[i].length ||
            action_of(a[i], actions_a) != action_of(b[i], actions_b))
            return static_cast<int>(i);
    // When one stream is the beginning of the other, the index is the length of the shorter: sizes
    // 2 and 3 give 2, which is past the end of the first.
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

bool print_diff(std::FILE* out, const DiffAnswer& answer, const ReportedSide& a, const ReportedSide& b) {
    const char* old_name = a.name.c_str();
    const char* new_name = b.name.c_str();
    if (answer.kind == DiffAnswer::Kind::Equal) {
        std::fprintf(out, "%s and %s tokenize every input alike\n", old_name, new_name);
        return true;
    }
    if (answer.kind == DiffAnswer::Kind::Undecided) {
        std::fprintf(out, "%s and %s: no difference up to length %d (the search stopped at %zu states)\n", old_name,
                     new_name, answer.searched, answer.states);
        return true;
    }
    const std::string& text = answer.input;
    const std::vector<ScannedToken> tokens_a = token_stream(a.side.table, text);
    const std::vector<ScannedToken> tokens_b = token_stream(b.side.table, text);
    const int k = first_difference(tokens_a, a.side.action, tokens_b, b.side.action);
    // Both streams need a token at k, because both are described below. Nothing has been printed
    // yet when this returns false.
    if (k < 0 || static_cast<std::size_t>(k) >= tokens_a.size() || static_cast<std::size_t>(k) >= tokens_b.size())
        return false;
    std::fprintf(out, "%s and %s tokenize \"%s\" differently (%zu byte%s; no shorter input tells them apart)\n",
                 old_name, new_name, listing_text(text).c_str(), text.size(), text.size() == 1 ? "" : "s");
    const ScannedToken& ta = tokens_a[static_cast<std::size_t>(k)];
    std::fprintf(out, "token %d at %s:\n", k + 1, position(text, ta.start).c_str());
    const ScannedToken& tb = tokens_b[static_cast<std::size_t>(k)];
    std::string line_a = token_line(a, text, ta);
    std::string line_b = token_line(b, text, tb);
    // Without the action texts the reader would see two identical lines, for instance when both
    // tokens are skipped or show the same value.
    if (line_a == line_b) {  // the tokens part by their actions alone
        line_a += action_text(a, ta);
        line_b += action_text(b, tb);
    }
    std::fprintf(out, "  %s: %s\n  %s: %s\n", old_name, line_a.c_str(), new_name, line_b.c_str());
    return true;
}

}  // namespace morv
