/*
 * Turns the bytes of a fuzzer input into one command line and one specification, with each choice
 * drawn from in_. The command line is drawn first, then the specification is either the raw
 * remaining bytes or a text built section by section, mostly plausible with deliberate damage.
 * Definitions record their names, estimated sizes and kinds in three parallel lists, from which
 * later definitions and rules take references. A token count passed by reference through the
 * expression builders limits how far nested references can grow.
 */
#include "SpecGenerator.h"

#include <algorithm>

namespace morv::fuzz {

namespace {

// Used as definition names by definition_name(). The last one consists of printf conversions,
// which would take effect if a name were ever used as a format string.
const char* const kNamedTokens[] = {"LeftP", "RightP", "OrP",   "StarP", "ConP",    "EpsiloN",
                                    "SpacE", "R_REM",  "I_REM", "HtaB",  "CreturN", "%s%d%n"};

const char kSpecials[] = "(){}[]|*+?\\-. ";

}  // namespace

FuzzCase SpecGenerator::generate(const std::string& spec_file_name) {
    FuzzCase fuzz_case;
    fuzz_case.args.push_back(spec_file_name);
    // Drawn ahead of the command line, which must itself come before the specification: the raw
    // form takes all remaining bytes and would leave nothing to choose options from.
    const bool raw = in_.ConsumeBool();
    add_command_line(fuzz_case);
    fuzz_case.specification = raw ? in_.ConsumeRemainingBytesAsString() : structured_specification();
    return fuzz_case;
}

// The output name, if there is one, goes right after the specification name. Up to five options
// follow, drawn independently, so they can repeat or contradict each other.
void SpecGenerator::add_command_line(FuzzCase& fuzz_case) {
    if (in_.ConsumeProbability<float>() < 0.3f) fuzz_case.args.push_back(output_name());
    const int options = in_.ConsumeIntegralInRange(0, 5);
    for (int i = 0; i < options; ++i) {
        switch (in_.ConsumeIntegralInRange(0, 10)) {
            case 0:
                fuzz_case.args.push_back("-n");
                break;
            case 1:
                fuzz_case.args.push_back("-m");
                break;
            case 2:
                fuzz_case.args.push_back("-e");
                break;
            case 3:
                fuzz_case.args.push_back("-c");
                break;
            case 4:
                fuzz_case.args.push_back("-h");
                break;
            case 5:
                fuzz_case.args.push_back("-k");
                // No other branch can produce "-k", so the flag has to be set here to stay in step
                // with args.
                fuzz_case.keeps_temporaries = true;
                break;
            case 6:
            case 7:
                fuzz_case.args.push_back(version_option());
                break;
            case 8:
                fuzz_case.args.push_back("-mx");
                break;
            case 9:
                fuzz_case.args.push_back("--direct");
                break;
            default:
                fuzz_case.args.push_back(in_.ConsumeBool() ? "-z" : "nodash");
                break;
        }
    }
}

std::string SpecGenerator::version_option() {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return "-s";
        case 1:
            return "-s" + std::to_string(in_.ConsumeIntegralInRange(0, 40000));
        case 2:
            // Covers negative numbers and values far beyond 32 bits.
            return "-s" + std::to_string(in_.ConsumeIntegral<std::int64_t>());
        case 3:
            return "-s " + std::to_string(in_.ConsumeIntegralInRange(-5, 5)) + "x";
        case 4:
            // At least 70 digits, more than a 64-bit integer can hold.
            return "-s" + std::string(in_.ConsumeIntegralInRange(70, 300), '7');
        default:
            return "-s" + in_.ConsumeRandomLengthString(20);
    }
}

// Names stay inside the run directory: no slash, no NUL, and never one that
// starts with a dash (that would be an option).
std::string SpecGenerator::output_name() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return "out.c";
        case 1:
            return "o.c" + std::string(in_.ConsumeIntegralInRange(1, 12), ' ');
        case 2:
            return std::string(in_.ConsumeIntegralInRange(10, 250), 'x');
        default:
            break;
    }
    // The second draw happens only when alias_names_ is set, so the same input bytes can decode to
    // different cases under the two settings.
    if (alias_names_ && in_.ConsumeBool()) {
        const char* const run_files[] = {"morv.tmp", "transit.act", "transit.tab", "regular.tmp", "dfa0.tbl", "spec.l"};
        // The "./" makes the argument differ as text from the plain file name while it still names
        // the same file.
        return "./" + std::string(run_files[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(run_files) - 1)]);
    }
    std::string name = in_.ConsumeRandomLengthString(40);
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }), name.end());
    // Has to follow the removal above, which can expose a bad start: "/-k" becomes "-k" and then
    // "n-k". An empty name becomes "n".
    if (name.empty() || name[0] == '-' || name == "." || name == "..") name = "n" + name;
    return name;
}

std::string SpecGenerator::structured_specification() {
    const char* const line_end = in_.ConsumeProbability<float>() < 0.1f ? "\r\n" : "\n";
    std::string text;
    auto add_line = [&](const std::string& line) { text += line + line_end; };
    // Three separators make a complete file. One time in twenty the number is drawn from 0 to 5:
    // with fewer, neighbouring sections run together; with more, the surplus ones are added after
    // the user code.
    int separators = 3;
    if (in_.ConsumeProbability<float>() < 0.05f) separators = in_.ConsumeIntegralInRange(0, 5);

    const int header_lines = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < header_lines; ++i) add_line(header_line());
    if (separators > 0) add_line(in_.ConsumeBool() ? "%%" : "%% rest");
    const int definitions = in_.ConsumeIntegralInRange(0, 30);
    // Stops once the input is used up, as further draws would only add lines without new choices.
    // The rules loop does the same; the header and user loops are short enough to go without.
    for (int i = 0; i < definitions && in_.remaining_bytes() > 0; ++i) add_line(definition_line());
    if (separators > 1) add_line("%%");
    const int rules = in_.ConsumeIntegralInRange(0, 40);
    for (int i = 0; i < rules && in_.remaining_bytes() > 0; ++i) add_line(rule_line());
    if (separators > 2) add_line("%%");
    const int user_lines = in_.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < user_lines; ++i) add_line(free_text(80));
    for (int i = 3; i < separators; ++i) add_line("%%\n" + free_text(10));
    // Ctrl-Z comes after the last line end with more text behind it, which tells a reader that
    // stops at this byte from one that reads on.
    if (in_.ConsumeProbability<float>() < 0.05f) text += '\x1a' + free_text(40);
    return text;
}

std::string SpecGenerator::header_line() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return "#include <stdio.h>";
        case 1:
            return "extern char *transit0; /* %s %d %n */";
        case 2:
            return std::string(in_.ConsumeIntegralInRange(250, 600), 'h');
        default:
            return free_text(100);
    }
}

// The name is recorded only after the expression is built, so references drawn from the list point
// to earlier definitions. A reused name is the exception: its new text can refer to that same
// name.
std::string SpecGenerator::definition_line() {
    std::string name = definition_name();
    // Running size estimate, which the builders below increase and reference() checks against
    // kTokenBudget.
    std::size_t tokens = 2;
    std::string rest;
    const bool as_class = in_.ConsumeProbability<float>() < 0.35f;
    if (as_class) rest = std::string(in_.ConsumeIntegralInRange(0, 2), ' ') + bracket(tokens);
    rest += expression(tokens);
    if (in_.ConsumeProbability<float>() < 0.05f) {
        // A line longer than one read: the tail becomes a line of its own.
        const std::size_t target = in_.ConsumeIntegralInRange<std::size_t>(240, 700);
        while (rest.size() < target) rest += (in_.ConsumeBool() ? "a" : "[b-d]");
        tokens += target;
    }
    // The three lists share one index and must grow together, since reference() looks up the size
    // and kind by the position of the name.
    names_.push_back(name);
    name_tokens_.push_back(tokens);
    name_is_class_.push_back(as_class);
    return name + " " + rest;
}

std::string SpecGenerator::rule_line() {
    std::string pattern;
    switch (in_.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1:
        case 2:
            // With no definitions yet there is nothing to pick, and an empty list would make the
            // upper bound wrap around, so control falls through to a made-up name.
            if (!names_.empty()) {
                const std::size_t pick = in_.ConsumeIntegralInRange<std::size_t>(0, names_.size() - 1);
                pattern = "{" + names_[pick] + "}";
                if (in_.ConsumeBool()) pattern += "+";
                break;
            }
            [[fallthrough]];
        case 3:
            // Half of these lack the closing brace.
            pattern = "{" + free_text(8) + (in_.ConsumeBool() ? "}" : "");
            break;
        case 4:
            pattern = std::string(in_.ConsumeIntegralInRange(1, 300), 'k');
            break;
        case 5:
            pattern = "{" + std::string(in_.ConsumeIntegralInRange(200, 260), 'u') + "}";
            break;
        default:
            pattern = free_text(12);
            // A space separates pattern from action, so "a b" becomes "a_b" to stay one pattern.
            // The empty case is replaced next, as the line would otherwise begin with that
            // separator.
            std::replace(pattern.begin(), pattern.end(), ' ', '_');
            if (pattern.empty()) pattern = "if";
            break;
    }
    std::string action = in_.ConsumeBool() ? "return \"T\";" : free_text(60);
    return pattern + " " + action;
}

// Bytes the reader must survive: NUL, CR, Ctrl-Z, tab, high bytes, and the
// characters that mean something in an expression.
std::string SpecGenerator::character() {
    switch (in_.ConsumeIntegralInRange(0, 11)) {
        case 0:
            // Built by count because a "\0" literal would convert to an empty string.
            return std::string(1, '\0');
        case 1:
            return "\r";
        case 2:
            return "\x1a";
        case 3:
            return "\t";
        case 4:
            return std::string(1, static_cast<char>(in_.ConsumeIntegralInRange(128, 255)));
        case 5:
        case 6:
            // The bound is inclusive: sizeof counts 14 characters and the terminator, so 15 - 2 =
            // 13 is the index of the last character, the space.
            return std::string(1, kSpecials[in_.ConsumeIntegralInRange<std::size_t>(0, sizeof kSpecials - 2)]);
        case 7:
            return "%";
        default:
            return std::string(1, static_cast<char>(in_.ConsumeIntegralInRange('0', 'z')));
    }
}

// max_length is a ceiling in bytes, as character() returns one byte each time; the text ends early
// when the input does. Half of the NULs turn into newlines, so a caller asking for one line can
// get several.
std::string SpecGenerator::free_text(std::size_t max_length) {
    std::string text;
    const std::size_t length = in_.ConsumeIntegralInRange<std::size_t>(0, max_length);
    for (std::size_t i = 0; i < length && in_.remaining_bytes() > 0; ++i) {
        std::string c = character();
        if (c == std::string(1, '\0') && in_.ConsumeBool()) c = "\n";
        text += c;
    }
    return text;
}

std::string SpecGenerator::definition_name() {
    switch (in_.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return kNamedTokens[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(kNamedTokens) - 1)];
        case 1:
            return std::string(1, static_cast<char>(in_.ConsumeIntegralInRange('a', 'z')));
        case 2:
            return "  lead";
        case 3:
            return std::string(in_.ConsumeIntegralInRange(100, 250), 'n');
        case 4:
            // Repeats an earlier name on purpose, giving a duplicate definition.
            if (!names_.empty()) return names_[in_.ConsumeIntegralInRange<std::size_t>(0, names_.size() - 1)];
            [[fallthrough]];
        default:
            // The number is the count of definitions so far, which grows with each one, so these
            // names do not collide with each other.
            return "d" + std::to_string(names_.size());
    }
}

// Adds the estimated cost of what it writes to tokens, which the caller starts and keeps.
// Operators are placed without regard to syntax, so empty groups and dangling alternatives occur.
std::string SpecGenerator::expression(std::size_t& tokens) {
    std::string text;
    const int items = in_.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < items && in_.remaining_bytes() > 0; ++i) {
        if (in_.ConsumeProbability<float>() < 0.2f) {
            text += "(";
            const int inner = in_.ConsumeIntegralInRange(0, 4);
            for (int k = 0; k < inner; ++k) text += item(tokens);
            // One group in ten stays open; the two parentheses are charged either way.
            if (in_.ConsumeProbability<float>() < 0.9f) text += ")";
            tokens += 2;
        } else {
            text += item(tokens);
        }
        if (in_.ConsumeProbability<float>() < 0.3f) {
            const char postfix = "*+?"[in_.ConsumeIntegralInRange(0, 2)];
            // x+ amounts to xx*, which repeats the operand. Doubling the whole count, not just the
            // last operand, errs on the high side: 5 tokens before the plus count as 10 after it.
            if (postfix == '+') tokens *= 2;
            text += postfix;
        }
        if (in_.ConsumeProbability<float>() < 0.1f) text += " ";
    }
    return text;
}

std::string SpecGenerator::item(std::size_t& tokens) {
    tokens += 1;
    switch (in_.ConsumeIntegralInRange(0, 9)) {
        case 0:
        case 1:
            return bracket(tokens);
        case 2:
        case 3:
            return reference(tokens);
        case 4:
            return "\\" + character();
        case 5:
            return "|";
        default:
            return character();
    }
}

// Zero members give "[]", and one bracket in ten is left unclosed. Both ends of a range are drawn
// independently, so a reversed one such as "z-a" can appear.
std::string SpecGenerator::bracket(std::size_t& tokens) {
    std::string text = "[";
    const int members = in_.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < members; ++i) {
        text += member();
        if (in_.ConsumeProbability<float>() < 0.4f) text += "-" + member();
        tokens += 2;
    }
    if (in_.ConsumeProbability<float>() < 0.9f) text += "]";
    return text;
}

std::string SpecGenerator::member() {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return "\\" + std::string(1, "rfntv\\]-x "[in_.ConsumeIntegralInRange(0, 9)]);
        case 1:
            return " ";
        case 2:
            return character();
        default:
            return std::string(1, static_cast<char>(in_.ConsumeIntegralInRange(' ', '~')));
    }
}

std::string SpecGenerator::reference(std::size_t& tokens) {
    if (names_.empty() || in_.ConsumeProbability<float>() < 0.1f)
        return "{" + free_text(6) + (in_.ConsumeBool() ? "}" : "");
    const std::size_t pick = in_.ConsumeIntegralInRange<std::size_t>(0, names_.size() - 1);
    // Charging the full size of the referenced definition makes nesting add up: if d0 counts 10, a
    // definition {d0}{d0} counts 2 + 11 + 11 = 24, where each 11 includes the 1 added by item().
    const std::size_t cost = name_is_class_[pick] ? 1 : name_tokens_[pick];
    // Without this limit a chain of definitions, each using the previous one twice, would double
    // in size at every step. A plain letter takes the place of the reference, and its cost is not
    // added.
    if (tokens + cost > kTokenBudget) return "r";
    tokens += cost;
    std::string name = names_[pick];
    // Splits the copy, not the recorded name: "d12" is written as "{d 12}".
    if (in_.ConsumeProbability<float>() < 0.1f) name.insert(name.size() / 2, " ");
    return "{" + name + "}";
}

}  // namespace morv::fuzz
