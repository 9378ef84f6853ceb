// The conversion as a list of steps: read the sections, parse and write the
// definitions, then the rules, convert the C code, choose the morv options
// and assemble the MORV file. A refusal anywhere leaves no text.
#include <cctype>

#include "flexspec/CodeText.h"
#include "flexspec/FlexFile.h"
#include "flexspec/FlexSpec.h"
#include "flexspec/MorvWriter.h"
#include "flexspec/PatternParser.h"

namespace morv::flex {

namespace {

// A rule line longer than this gets its action through a macro of the
// header section, whose lines MORV copies whole.
constexpr size_t kRuleLineLimit = 250;

// True for "%%" alone or with a blank after it; "%%x" and an indented "%%" are not separators
// here.
bool separator_line(const std::string& line) {
    return line.rfind("%%", 0) == 0 && (line.size() == 2 || line[2] == ' ');
}

// Counts lines from place.line, which fits the file because code outside actions keeps its line
// feeds through the conversion. Empty text is looked at once, as one empty line, and passes.
void check_code_lines(const std::string& text, Place place) {
    int line = place.line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string current = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (separator_line(current))
            throw Refusal({line, 1}, "a code line that begins with %% would end MORV's section there");
        if (end == std::string::npos) break;
        start = end + 1;
        ++line;
    }
}

std::string comment_safe(std::string text) {
    for (size_t k = text.find("*/"); k != std::string::npos; k = text.find("*/", k)) text.replace(k, 2, "* /");
    return text;
}

struct RuleLine {
    std::string word;
    std::string action;
};

// Carries one conversion from input to result. Keeps references to the input and settings, which
// must outlive it, and is good for one run, since run moves the result out.
class Converter {
public:
    Converter(const std::string& input, const ConvertSettings& settings) : input_(input), settings_(settings) {}

    // The order matters. The options depend on facts_, which is filled while actions and code are
    // converted, and the opening comment written by assemble lists the options and notes, so both
    // must be complete by then.
    Conversion run() {
        file_ = read_flex_file(input_, result_.notes);
        Pattern pattern;
        ParseSettings parse{settings_.utf8, file_.options.seven_bit, file_.options.case_insensitive};
        PatternParser parser(pattern, file_.definitions, parse, result_.notes);
        MorvWriter writer(pattern, file_.definitions, file_.options.case_insensitive);
        definitions(parser, writer, pattern);
        rules(parser, writer, pattern);
        code();
        choose_options();
        result_.text = assemble(writer);
        return std::move(result_);
    }

private:
    // Called before the node goes to the writer, so a pattern with too many positions is refused
    // at its own place and never written out.
    void check_size(Pattern& pattern, int node, Place place) {
        if (pattern.size(node) > kMaxPositions)
            throw Refusal(place, "the pattern spells out to more than " + std::to_string(kMaxPositions) +
                                     " byte positions once its repetitions are written out");
    }

    // The index k means the same definition to the parser, the writer and file_.definitions, so
    // the order of that list must not change between these calls.
    void definitions(PatternParser& parser, MorvWriter& writer, Pattern& pattern) {
        for (size_t k = 0; k < file_.definitions.size(); ++k) {
            const FlexDefinition& def = file_.definitions[k];
            int node = parser.definition(static_cast<int>(k), parser.default_flags());
            check_size(pattern, node, def.place);
            if (!writer.write_definition(static_cast<int>(k), node, def.place))
                result_.notes.push_back(
                    {def.place, "definition " + def.name + " matches only the empty string: left out"});
            else if (writer.name_of(static_cast<int>(k)) != def.name)
                result_.notes.push_back(
                    {def.place, "definition " + def.name + " is written as " + writer.name_of(static_cast<int>(k)) +
                                    " (MORV reads a name of one character, or " + def.name + ", as something else)"});
        }
    }

    void rules(PatternParser& parser, MorvWriter& writer, Pattern& pattern) {
        if (file_.rules.empty()) throw Refusal(file_.rules_place, "the rules section holds no rule");
        // This refusal also guards the loop below: a rule with '|' reads actions[k + 1], which for
        // the last rule would lie past the end of the vector.
        if (file_.rules.back().bar) throw Refusal(file_.rules.back().action_place, "the last rule's action is '|'");
        std::vector<std::string> actions(file_.rules.size());
        // Runs from the last rule up, so the action a '|' stands for is ready when it is needed.
        // With rules '|', '|' and "return 5;", the third is converted, the second copies it and
        // the first copies the second. Each written action is converted once, however many rules
        // share it. The test comes before the decrement, so the unsigned k stops cleanly at 0.
        for (size_t k = file_.rules.size(); k-- > 0;) {
            const FlexRule& rule = file_.rules[k];
            actions[k] =
                rule.bar ? actions[k + 1] : convert_code(rule.action, rule.action_place, true, facts_, result_.notes);
        }
        // A second pass in file order, as rule_lines_ must keep the order of the rules for
        // assemble.
        for (size_t k = 0; k < file_.rules.size(); ++k) {
            const FlexRule& rule = file_.rules[k];
            Cursor cursor(rule.pattern, rule.place);
            int node = parser.rule_pattern(cursor);
            // rule_pattern may stop before the end of the text; whatever is left over is refused,
            // not dropped.
            if (!cursor.at_end()) cursor.refuse("a blank inside a group ends the pattern; quote it or write [ ]");
            check_size(pattern, node, rule.place);
            rule_lines_.push_back({writer.rule_word(node, rule.place), actions[k]});
        }
        if (!file_.options.no_default)
            result_.notes.push_back({file_.rules_place,
                                     "flex's default rule echoes a byte that no rule takes; MORV reports "
                                     "it as LINE:COLUMN: unexpected character C and skips it "
                                     "(MORV_UNEXPECTED changes that)"});
    }

    // Each block is checked after its conversion, because the converted text is what ends up in
    // the MORV file.
    void code() {
        for (CodeBlock& block : file_.header) {
            block.text = convert_code(block.text, block.place, false, facts_, result_.notes);
            check_code_lines(block.text, block.place);
        }
        file_.user.text = convert_code(file_.user.text, file_.user.place, false, facts_, result_.notes);
        check_code_lines(file_.user.text, file_.user.place);
    }

    void choose_options() {
        std::vector<MorvOption>& options = result_.morv_options;
        if (!file_.options.case_insensitive)
            options.push_back({"-c", "flex matches literal rules with their case; morv folds them without -c"});
        // At most one of these two options is chosen: code that returns a value and also uses
        // TRANSIT gets --token-codes and not --warning-free.
        if (facts_.returns_value)
            options.push_back({"--token-codes", "the actions return int token codes, as flex's do"});
        else if (facts_.uses_names)
            options.push_back({"--warning-free", "declares TRANSIT, TRANSIT_LENGTH and LINE ahead of the actions"});
        if (facts_.defines_main) options.push_back({"-n", "the user code has its own main"});
        else
            result_.notes.push_back({file_.user.place,
                                     "the user code has no main: morv writes one that prints a token "
                                     "listing (flex's library main only scans)"});
        if (facts_.mentions_yylex)
            result_.notes.push_back({file_.rules_place, "the scanner function is named yylex (#define LEXER yylex)"});
    }

    // Must run after the last note and option are added. File names, the command and the notes
    // pass through comment_safe, since they can hold text from outside; the option texts are fixed
    // strings of choose_options.
    std::string opening_comment() const {
        std::string command = "morv " + settings_.morv_name + " OUTPUT.c";
        for (const MorvOption& option : result_.morv_options) command += " " + option.option;
        std::string text =
            "/* Converted from " + comment_safe(settings_.file_name) + " by morv-flex. Generate the scanner with\n";
        text += " *     " + comment_safe(command) + "\n";
        for (const MorvOption& option : result_.morv_options)
            text += " *   " + option.option + ": " + option.why + "\n";
        for (const Note& note : result_.notes)
            text += " * " + comment_safe(located(settings_.file_name, note.place, "note", note.text)) + "\n";
        return text + " */\n";
    }

    // Puts together the header, definitions, rules and user code with a "%%" line between them.
    // The header string stays open until the rules are done, because long rules add macros to it.
    std::string assemble(const MorvWriter& writer) {
        std::string header = opening_comment();
        if (facts_.echoes) header += "#include <stdio.h>\n";
        if (facts_.mentions_yylex) header += "#define LEXER yylex\n";
        for (const CodeBlock& block : file_.header) header += block.text + "\n";
        std::string rules;
        for (size_t k = 0; k < rule_lines_.size(); ++k) {
            std::string action = rule_lines_[k].action;
            // The 1 is the blank between pattern and action: a word of 20 and an action of 240
            // make 261, over the limit of 250. The action then moves into a #define, which works
            // because it was already brought onto one line. The macro carries the rule's number
            // counted from 1, so the names differ.
            if (rule_lines_[k].word.size() + 1 + action.size() > kRuleLineLimit) {
                std::string macro = "MORV_FLEX_ACTION_" + std::to_string(k + 1);
                header += "#define " + macro + " " + action + "\n";
                action = macro;
            }
            // A rule without an action is written as the pattern alone, with no trailing blank.
            rules += rule_lines_[k].word + (action.empty() ? "" : " " + action) + "\n";
        }
        std::string definitions;
        for (const std::string& line : writer.lines()) definitions += line + "\n";
        return header + "%%\n" + definitions + "%%\n" + rules + "%%\n" + file_.user.text;
    }

    const std::string& input_;
    const ConvertSettings& settings_;
    FlexFile file_;
    CodeFacts facts_;
    std::vector<RuleLine> rule_lines_;
    Conversion result_;
};

}  // namespace

// Builds messages of the form "scan.l:3:7: note: text", with the line before the column.
std::string located(const std::string& file_name, Place place, const std::string& kind, const std::string& text) {
    return file_name + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + kind + ": " +
           text;
}

// Turns a Refusal thrown at any step into a result with refused set. That result is a new
// Conversion, so notes and options gathered before the refusal are not in it. Other exceptions
// pass through to the caller.
Conversion convert_flex(const std::string& input, const ConvertSettings& settings) {
    try {
        return Converter(input, settings).run();
    } catch (const Refusal& refusal) {
        Conversion refused;
        refused.refused = true;
        refused.error_place = refusal.place();
        refused.error = refusal.what();
        return refused;
    }
}

}  // namespace morv::flex
