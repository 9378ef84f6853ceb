/*
 * Cuts flex source text into lines and walks them once, front to back, sorting what it finds into
 * a FlexFile. Reader keeps one cursor, index_, which the section readers share: definitions, rules
 * and user code must run in that order, since each starts where the one before stopped. A line
 * handler has to move the cursor past what it took, or its section's loop would not end. What
 * cannot be converted leaves as a thrown Refusal that carries a one-based place, while droppable
 * directives only add a note. pattern_end stands apart from the cursor: it scans a single line to
 * find where a rule's pattern stops and its action begins.
 */
#include "flexspec/FlexFile.h"

#include <algorithm>
#include <cctype>

namespace morv::flex {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// rfind with position 0 can match only at the very start, so the rest of a long line is not
// searched.
bool starts(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// True for an empty line too, so callers that test this first may then look at the line's first
// character.
bool all_blank(const std::string& line) {
    for (char c : line) {
        if (!is_blank(c)) return false;
    }
    return true;
}

std::string trim_right(std::string text) {
    while (!text.empty() && is_blank(text.back())) text.pop_back();
    return text;
}

// Whether the text from first to its end (no blanks there) is one comment
// that ends with the line: "// ..." or "/* ... */".
bool is_line_end_comment(const std::string& text, size_t first) {
    // Nothing can follow a // comment on its line, so the opening alone decides.
    if (text.compare(first, 2, "//") == 0) return true;
    if (text.compare(first, 2, "/*") != 0) return false;
    const size_t close = text.find("*/", first + 2);
    return close != std::string::npos && close + 2 == text.size();
}

// Holds the lines, the cursor and the half-built result for a single pass. The lines do not change
// after construction, so a reference to the current line stays valid while index_ moves on.
class Reader {
public:
    Reader(const std::string& input, std::vector<Note>& notes) : notes_(notes) {
        size_t start = 0;
        for (;;) {
            size_t end = input.find('\n', start);
            std::string line = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Files with CR LF line ends give the same lines, and so the same columns, as files
            // with plain line feeds.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t nul = line.find('\0');
            // The line is not yet in lines_, so its one-based number is the size plus one.
            if (nul != std::string::npos)
                throw Refusal({static_cast<int>(lines_.size()) + 1, static_cast<int>(nul) + 1},
                              "a NUL byte in the file");
            lines_.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // A final line feed leaves an empty piece behind it: "a\n" splits into "a" and "", and
        // only "a" is kept. Empty input ends up with no lines at all.
        if (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
    }

    FlexFile read() {
        definitions_section();
        rules_section();
        user_section();
        // The result is moved out, so a Reader can be read only once.
        return std::move(file_);
    }

private:
    // Turns the zero-based cursor and column into a one-based place. At the end of the input it
    // names the line after the last one, so it needs no current line.
    Place at(size_t column = 0) const { return {static_cast<int>(index_) + 1, static_cast<int>(column) + 1}; }
    bool more() const { return index_ < lines_.size(); }
    const std::string& line() const { return lines_[index_]; }

    // Lines from the current one up to the one that holds end (from column
    // from of the first), joined; the index is left after that line.
    std::string block_until(const char* end, size_t from, bool line_start, const char* what) {
        // Taken before the cursor moves, so that a missing close is reported where the block opens
        // and not at the end of the file.
        Place place = at(from);
        std::vector<std::string> taken;
        for (bool first = true; more(); ++index_, first = false) {
            const std::string& current = line();
            // With line_start the opening line is left out, and so is the closing line below; only
            // the lines between them are returned.
            if (line_start && first) continue;
            if (line_start && starts(current, end)) {
                ++index_;
                return join(taken);
            }
            taken.push_back(current.substr(first ? from : 0));
            if (!line_start && current.find(end, first ? from + 2 : 0) != std::string::npos) {
                ++index_;
                return join(taken);
            }
        }
        throw Refusal(place, std::string(what) + " without its closing " + end);
    }

    static std::string join(const std::vector<std::string>& lines) {
        std::string text;
        for (size_t k = 0; k < lines.size(); ++k) text += (k ? "\n" : "") + lines[k];
        return text;
    }

    void definitions_section() {
        // Running out of lines here is an error, unlike in the rules section, because the first %%
        // is required.
        while (more()) {
            const std::string& current = line();
            if (starts(current, "%%")) {
                file_.rules_place = at();
                ++index_;
                return;
            }
            definitions_line(current);
        }
        throw Refusal(at(), "the file has no %% line: flex's rules section is missing");
    }

    void definitions_line(const std::string& current) {
        // The order of the tests matters: blank lines go first so that current[0] below is a real
        // character, and %top and %{ must be caught before the general % case takes them for
        // directives.
        if (all_blank(current)) {
            ++index_;
        } else if (starts(current, "%top")) {
            throw Refusal(at(), "%top{ } blocks are not supported: put the code in a %{ %} block");
        } else if (starts(current, "%{")) {
            Place place{static_cast<int>(index_) + 2, 1};
            file_.header.push_back({block_until("%}", 0, true, "a %{ block"), place});
        } else if (is_blank(current[0])) {
            // Indented code; a comment that it opens may end on a later,
            // unindented line.
            size_t open = current.find("/*");
            Place place = at();
            if (open != std::string::npos && current.find("*/", open + 2) == std::string::npos) {
                file_.header.push_back({block_until("*/", 0, false, "a comment"), place});
            } else {
                file_.header.push_back({current, place});
                ++index_;
            }
        } else if (starts(current, "/*")) {
            Place place = at();
            file_.header.push_back({block_until("*/", 0, false, "a comment"), place});
        } else if (current[0] == '%') {
            directive(current);
            ++index_;
        } else {
            definition(current);
            ++index_;
        }
    }

    void directive(const std::string& current) {
        // The word runs from after the % to the first blank. For "%option x" end is 7, and the
        // option reader gets the text from that blank on together with its place, so it can report
        // columns of the full line.
        size_t end = 1;
        while (end < current.size() && !is_blank(current[end])) ++end;
        std::string word = current.substr(1, end - 1);
        if (word == "option") return read_option_line(current.substr(end), at(end), file_.options, notes_);
        if (word == "s" || word == "x" || word == "S" || word == "X" || word == "start" || word == "exclusive")
            throw Refusal(at(), "start conditions (%" + word + ") are not supported");
        if (word == "array" || word == "pointer" ||
            (word.size() == 1 && std::string("aeknop").find(word) != std::string::npos)) {
            // These are noted and passed over, where an unknown directive stops the conversion.
            notes_.push_back({at(), "%" + word + " dropped: it concerns flex's own tables and buffers"});
            return;
        }
        throw Refusal(at(), "unknown directive %" + word);
    }

    void definition(const std::string& current) {
        size_t end = 0;
        if (std::isalpha(static_cast<unsigned char>(current[0])) || current[0] == '_') {
            while (end < current.size() && (std::isalnum(static_cast<unsigned char>(current[end])) ||
                                            current[end] == '_' || current[end] == '-'))
                ++end;
        }
        // end stays 0 when the first character cannot begin a name; the second test catches a name
        // that runs straight into another character, as in "AB+ x".
        if (end == 0 || (end < current.size() && !is_blank(current[end])))
            throw Refusal(at(), "a definition line must begin with a name and a blank");
        size_t text = end;
        while (text < current.size() && is_blank(current[text])) ++text;
        std::string name = current.substr(0, end);
        if (text == current.size()) throw Refusal(at(end), "definition " + name + " has no pattern");
        // The place is that of the pattern, not of the name: "DIGIT   [0-9]" gives column 9.
        file_.definitions.push_back({name, trim_right(current.substr(text)), at(text)});
    }

    // Consumes the comment and returns true, or returns false with the cursor untouched, so the
    // caller can still report the current line.
    bool comment_only(const std::string& current) {
        size_t k = 0;
        while (k < current.size() && is_blank(current[k])) ++k;
        if (current.compare(k, 2, "//") == 0) {
            ++index_;
            return true;
        }
        if (current.compare(k, 2, "/*") != 0) return false;
        size_t close = current.find("*/", k + 2);
        // Code after a comment on the same line makes it a line of code, which the caller refuses.
        if (close != std::string::npos && !all_blank(current.substr(close + 2))) return false;
        // Called for its effect on the cursor and for its refusal of an unclosed comment; the text
        // is not kept.
        block_until("*/", k, false, "a comment");
        return true;
    }

    void rules_section() {
        // Reaching the end of the lines is fine here, since the second %% and the user code are
        // optional.
        while (more()) {
            const std::string& current = line();
            if (starts(current, "%%")) {
                ++index_;
                return;
            }
            if (all_blank(current)) {
                ++index_;
                continue;
            }
            if (is_blank(current[0]) || starts(current, "%{")) {
                if (is_blank(current[0]) && comment_only(current)) continue;
                // The same kind of line gets one of two messages: before the first rule it would
                // be local code of yylex, after it code between rules.
                throw Refusal(at(), file_.rules.empty()
                                        ? "code at the head of the rules section (locals of yylex) is not supported"
                                        : "indented code between rules is not supported");
            }
            rule(current);
        }
    }

    void rule(const std::string& current) {
        if (current[0] == '<') {
            if (starts(current, "<<EOF>>"))
                throw Refusal(at(), "<<EOF>> rules are not supported: MORV ends the input itself");
            throw Refusal(at(), "start conditions (<SC>) are not supported");
        }
        if (current[0] == '^') throw Refusal(at(), "^ (beginning of line) is not supported: MORV has no anchors");
        FlexRule rule;
        // The callers have ruled out a leading blank, so the pattern holds at least one character.
        size_t end = pattern_end(current, 0);
        rule.pattern = current.substr(0, end);
        rule.place = at();
        size_t action = end;
        while (action < current.size() && is_blank(current[action])) ++action;
        rule.action_place = at(action);
        // Trimmed first, so that a bar followed by blanks still compares equal to "|". A rule with
        // nothing after its pattern gets an empty action.
        std::string rest = trim_right(current.substr(action));
        if (rest == "|") {
            rule.bar = true;
            ++index_;
        } else if (starts(rest, "{")) {
            // braced_action moves the cursor past its last line itself; the other accepted
            // branches take exactly one line and step on here.
            rule.action = braced_action(action);
        } else if (starts(rest, "%{")) {
            throw Refusal(at(action), "a %{ %} action is not supported: write the action in braces");
        } else {
            rule.action = rest;
            ++index_;
        }
        file_.rules.push_back(std::move(rule));
    }

    // A { } action: up to the brace that closes the first, over lines, with
    // braces inside strings, characters and comments passed over.
    std::string braced_action(size_t from) {
        Place place = at(from);
        std::string text;
        int depth = 0;
        // Declared outside the line loop because a block comment may run over several lines,
        // whereas a quoted text is followed only to the end of its line.
        bool block_comment = false;
        for (bool first = true; more(); first = false) {
            const std::string& current = line();
            if (!first) text += '\n';
            size_t k = first ? from : 0;
            while (k < current.size()) {
                char c = current[k];
                text += c;
                if (block_comment) {
                    // Both characters are taken at once, so the slash of a close cannot also open
                    // a new comment.
                    if (c == '*' && k + 1 < current.size() && current[k + 1] == '/')
                        text += '/', ++k, block_comment = false;
                } else if (c == '/' && k + 1 < current.size() && current[k + 1] == '*') {
                    text += '*', ++k, block_comment = true;
                } else if (c == '/' && k + 1 < current.size() && current[k + 1] == '/') {
                    // The rest of the line is copied without looking for braces, and continue
                    // skips the step at the loop's end because k is already there.
                    text += current.substr(k + 1);
                    k = current.size();
                    continue;
                } else if (c == '"' || c == '\'') {
                    for (++k; k < current.size() && current[k] != c; ++k) {
                        text += current[k];
                        // The character after a backslash is copied unseen, so an escaped quote
                        // does not end the string.
                        if (current[k] == '\\' && k + 1 < current.size()) text += current[++k];
                    }
                    if (k < current.size()) text += c;
                } else if (c == '{') {
                    ++depth;
                } else if (c == '}' && --depth == 0) {
                    // A comment may follow the action on its last line, if it ends there too.
                    std::string rest = trim_right(current.substr(k + 1));
                    size_t first = rest.find_first_not_of(" \t");
                    if (first != std::string::npos) {
                        if (!is_line_end_comment(rest, first))
                            throw Refusal(at(k + 1), "text after the '}' that ends the action");
                        // The comment stays in the action text, with the blanks before it.
                        text += rest;
                    }
                    ++index_;
                    return text;
                }
                ++k;
            }
            ++index_;
        }
        throw Refusal(place, "an action { without its closing '}'");
    }

    void user_section() {
        // The place is fixed before the loop moves the cursor. Without user code the text is empty
        // and the place lies just past the last line.
        file_.user.place = at();
        std::string text;
        // A line feed is added after each line, so the last one ends with it even if the input did
        // not.
        for (; more(); ++index_) text += line() + "\n";
        file_.user.text = text;
    }

    std::vector<std::string> lines_;
    size_t index_ = 0;
    std::vector<Note>& notes_;
    FlexFile file_;
};

}  // namespace

// Blanks end the pattern unless quoted, bracketed, braced, escaped or inside a group with x on. In
// "(?x:a b)c d" the blank at index 5 is passed over and 9 is returned. An unclosed construct runs
// to the end of the line.
size_t pattern_end(const std::string& line, size_t start) {
    // One entry per open group, telling whether x is on there; the bottom entry stands for the
    // text outside groups.
    std::vector<bool> extended{false};
    size_t k = start;
    while (k < line.size()) {
        char c = line[k];
        if (c == '\\') {
            // Skips the escaped character as well; a backslash at the end of the line pushes k
            // past the size, which the final min corrects.
            k += 2;
        } else if (c == '"') {
            for (++k; k < line.size() && line[k] != '"'; ++k) {
                if (line[k] == '\\') ++k;
            }
            ++k;
        } else if (c == '[') {
            ++k;
            if (k < line.size() && line[k] == '^') ++k;
            // A ] right after [ or [^ is a member and not the close, as in "[]a]".
            if (k < line.size() && line[k] == ']') ++k;
            while (k < line.size() && line[k] != ']') {
                // A named class is jumped over whole, so its own ] does not end the bracket: in
                // "[[:alpha:]]" k goes from 1 to 10, the outer close.
                if (line[k] == '\\') ++k;
                else if (line.compare(k, 2, "[:") == 0 && line.find(":]", k + 2) != std::string::npos)
                    k = line.find(":]", k + 2) + 1;
                ++k;
            }
            ++k;
        } else if (c == '{') {
            size_t close = line.find('}', k);
            k = close == std::string::npos ? line.size() : close + 1;
        } else if (line.compare(k, 3, "(?#") == 0) {
            // A (?# ) comment ends at the first ), with no nesting, and may hold blanks. It is
            // tested before the plain ( so that it opens no group.
            size_t close = line.find(')', k);
            k = close == std::string::npos ? line.size() : close + 1;
        } else if (c == '(') {
            // A group starts with the setting of the one around it, and its own flags may change
            // that.
            bool x = extended.back();
            if (line.compare(k, 2, "(?") == 0) {
                bool on = true;
                for (size_t f = k + 2; f < line.size() && line[f] != ':' && line[f] != ')'; ++f) {
                    // Flags after a minus are switched off, so "(?i-x:" clears x for this group.
                    if (line[f] == '-') on = false;
                    if (line[f] == 'x') x = on;
                }
            }
            extended.push_back(x);
            ++k;
        } else if (c == ')') {
            // The bottom entry is never popped, so a stray ) cannot leave back() without an
            // element.
            if (extended.size() > 1) extended.pop_back();
            ++k;
        } else if (is_blank(c) && !extended.back()) {
            return k;
        } else {
            ++k;
        }
    }
    return std::min(k, line.size());
}

// Notes are appended to the caller's list as reading goes on, so those made before a Refusal is
// thrown remain there.
FlexFile read_flex_file(const std::string& input, std::vector<Note>& notes) { return Reader(input, notes).read(); }

}  // namespace morv::flex
