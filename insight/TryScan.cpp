#include "insight/TryScan.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <regex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Platform.h"
#include "base/QuietAction.h"
#include "insight/ListingText.h"
#include "insight/ScanTable.h"
#include "insight/TryInput.h"

namespace morv {

namespace {

// Line and column as the scanner counts them: a line feed starts the next
// line, every other byte is one column; both stop at the largest int.
struct Position {
    long long line = 1;
    long long column = 1;

    void advance(const std::string& text) {
        for (char c : text) {
            if (c == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }
    int shown(long long n) const { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }
};

// The (stream position, state) pairs that already led to no accepted text,
// as the scanner's memo keeps them: a walk that reaches one goes no further,
// which keeps scanning linear in the input. A walk from the token's first
// byte is there in the start state only, which no pair holds that a later
// walk can meet: the pairs go at once when none lies beyond that byte.
class FailedPairs {
public:
    explicit FailedPairs(int states) : states_(static_cast<unsigned long long>(states)) {}

    bool has(long long position, int state) const { return !pairs_.empty() && pairs_.count(key(position, state)) != 0; }
    void add(long long position, int state) {
        pairs_.insert(key(position, state));
        if (position > reach_) reach_ = position;
    }
    void forget_before(long long position) {
        if (position >= reach_) pairs_.clear();
    }

private:
    unsigned long long key(long long position, int state) const {
        return static_cast<unsigned long long>(position) * states_ + static_cast<unsigned long long>(state);
    }

    unsigned long long states_;
    std::unordered_set<unsigned long long> pairs_;
    long long reach_ = -1;
};

struct Match {
    std::size_t length = 0;
    int rule = 0;   // 0: no text of at least one byte is accepted
    int state = 0;  // where the text leads (the start state for none)
};

// Walks again from the end of the match (or the first byte) to the end of
// the walk, adding each pair it passes: none of them leads to an accepting
// state. end: the offset after the last pair.
void note_failed(const ScanTable& table, const TryInput& input, FailedPairs& failed, const Match& match,
                 std::size_t end) {
    int state = match.state;
    for (std::size_t n = match.length; n < end; ++n) {
        failed.add(input.at() + static_cast<long long>(n), state);
        if (n + 1 < end) state = table.next(state, input[n]);
    }
}

// The longest text from the input's first byte that leads to an accepting
// state, reading more input while the walk can go on. The pairs the walk
// met after its last accepting state join the failed ones.
Match longest_match(const ScanTable& table, TryInput& input, FailedPairs& failed) {
    Match match;
    int state = 0;
    std::size_t n = 0;
    bool dead = false;
    for (;;) {
        if (n == input.size()) {
            if (!table.exits(state) || !input.more()) break;
            continue;
        }
        if (failed.has(input.at() + static_cast<long long>(n), state)) break;
        const int to = table.next(state, input[n]);
        if (to == ScanTable::kDead) {
            dead = true;
            break;
        }
        state = to;
        ++n;
        if (table.accepted(state) != 0) match = Match{n, table.accepted(state), state};
    }
    note_failed(table, input, failed, match, n + (dead ? 1 : 0));
    return match;
}

std::vector<TryValue> rule_values(const RunRecord& record) {
    std::vector<TryValue> values(1);  // values[n]: rule n's
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0) continue;
        if (static_cast<std::size_t>(rule.number) >= values.size()) values.resize(rule.number + 1, TryValue{true, ""});
        values[rule.number] = try_value(rule);
    }
    return values;
}

void report_read_error(std::FILE* err, const Position& at, int error) {
    std::fprintf(err, "%d:%d: read error: %s\n", at.shown(at.line), at.shown(at.column), std::strerror(error));
}

// Scans the whole input; false after a read error, which is reported where
// the scanner reports it: at the token being read when it happened.
bool scan_all(TryInput& input, const ScanTable& table, const std::vector<TryValue>& values, std::FILE* out,
              std::FILE* err) {
    FailedPairs failed(table.size());
    Position at;
    bool reported = false;
    while (input.size() > 0 || input.more()) {
        failed.forget_before(input.at());
        const Match match = longest_match(table, input, failed);
        if (input.error() != 0 && !reported) report_read_error(err, at, input.error()), reported = true;
        if (match.rule == 0) {
            const std::string byte = input.text(1);
            std::fprintf(err, "%d:%d: unexpected character %s\n", at.shown(at.line), at.shown(at.column),
                         listing_text(byte).c_str());
            at.advance(byte);
            input.consume(1);
            continue;
        }
        const std::string text = input.text(match.length);
        const TryValue& value = match.rule < static_cast<int>(values.size()) ? values[match.rule] : TryValue{true, ""};
        if (!value.skips)
            std::fprintf(out, "%d:%d\t%s\t%s\n", at.shown(at.line), at.shown(at.column), value.text.c_str(),
                         listing_text(text).c_str());
        at.advance(text);
        input.consume(match.length);
    }
    std::fflush(out);
    if (input.error() != 0 && !reported) report_read_error(err, at, input.error());
    return input.error() == 0;
}

// A pattern in the listing's placeholder, quoted so that its end is plain.
std::string quoted_pattern(const std::string& pattern) {
    std::string quoted = "\"";
    for (char c : pattern) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

TryValue try_value(const RuleRecord& rule) {
    static const std::regex returns("^[ \\t]*return[ \\t]*\"([^\"\\\\]*)\"[ \\t]*;[ \\t]*$");
    std::smatch match;
    if (std::regex_match(rule.action, match, returns)) return TryValue{false, match[1]};
    if (is_quiet(quiet_action(rule.action))) return TryValue{true, ""};
    return TryValue{false, "<rule " + std::to_string(rule.number) + " " + quoted_pattern(rule.pattern) + ">"};
}

int try_scan(const std::string& input, const Dfa& master, const RunRecord& record, bool no_case, std::FILE* out,
             std::FILE* err) {
    const int descriptor = input == "-" ? STDIN_FILENO : platform::open_for_reading(input);
    if (descriptor == STDIN_FILENO) platform::binary_descriptor(descriptor);
    if (descriptor < 0) {
        std::fprintf(err, "cannot open %s: %s\n", input.c_str(), std::strerror(errno));
        return 1;
    }
    const ScanTable table(master, no_case);
    TryInput bytes(descriptor, out);
    const bool read = scan_all(bytes, table, rule_values(record), out, err);
    if (descriptor != STDIN_FILENO) ::close(descriptor);
    return read ? 0 : 1;
}

}  // namespace morv
