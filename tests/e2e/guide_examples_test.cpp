// Every example of docs/guide.md, run. The guide's code blocks are read in
// order, as a reader meets them:
// - a block right after a line that ends in "`NAME`:" is the file NAME, written into one
//   directory shared by the whole guide (a later block of that name replaces it);
// - a complete specification (three "%%" lines) right before a session whose
//   first command is "morv NAME ..." is the file NAME;
// - a block whose lines begin with "$ " is a session: each command runs in
//   that directory (morv on the PATH, MORV installed for CMake) and must print
//   the lines that follow it, standard error included;
// - any other block is a fragment, which kFragments below completes into
//   files and a command, or kNotExamples names as a synopsis.
// The examples in the table of the expression language, and those of its
// notes, must each match the texts that kExpressions gives them.
// A block that none of these covers fails the test: add it to one of them.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

const std::string kGuidePath = std::string(MORV_SOURCE_DIR) + "/docs/guide.md";

struct Block {
    std::string text;
    std::string file_name;  // "" unless the block is a named file
    int line = 0;           // in the guide, for messages
};

bool indented(const std::string& line) { return line.compare(0, 4, "    ") == 0; }

int separators(const std::string& text) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line == "%%" || line.rfind("%% ", 0) == 0;
    return count;
}

// "%%\n...\n%%\n...\n%%\n" followed by "$ morv kw.l" is the file kw.l.
void name_specifications_by_session(std::vector<Block>& blocks) {
    static const std::regex morv_command("^\\$ (?:[^|\n]*\\| *)?morv ([^ \n]+)");
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        std::smatch match;
        if (blocks[i].file_name.empty() && separators(blocks[i].text) == 3 &&
            std::regex_search(blocks[i + 1].text, match, morv_command))
            blocks[i].file_name = match[1];
    }
}

// The indented and fenced code blocks of a Markdown text.
std::vector<Block> code_blocks(const std::string& markdown) {
    std::vector<std::string> lines;
    std::istringstream in(markdown);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Block> blocks;
    std::string last_text;  // the last line that was not blank
    // "`words.l`:" or "With `bad.l`:", but not "includes `<stdio.h>`:"
    static const std::regex named("`([A-Za-z0-9_./-]+\\.[A-Za-z0-9]+)`:$");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool fenced = lines[i].compare(0, 3, "```") == 0;
        bool starts = fenced || (indented(lines[i]) && (i == 0 || lines[i - 1].empty()));
        if (!starts) {
            if (!lines[i].empty()) last_text = lines[i];
            continue;
        }
        Block block;
        block.line = static_cast<int>(i) + 1;
        std::smatch match;
        if (std::regex_search(last_text, match, named)) block.file_name = match[1];
        if (fenced) {
            for (++i; i < lines.size() && lines[i].compare(0, 3, "```") != 0; ++i) block.text += lines[i] + "\n";
        } else {
            // Blank lines belong to the block (C code has them), but a session
            // after a blank line is a block of its own.
            std::size_t end = i;
            for (std::size_t j = i; j < lines.size() && (indented(lines[j]) || lines[j].empty()); ++j) {
                if (j > i && lines[j - 1].empty() && lines[j].compare(0, 6, "    $ ") == 0) break;
                if (!lines[j].empty()) end = j;
            }
            for (; i <= end; ++i) block.text += (lines[i].empty() ? "" : lines[i].substr(4)) + "\n";
            --i;
        }
        last_text.clear();
        blocks.push_back(block);
    }
    name_specifications_by_session(blocks);
    return blocks;
}

using Make = std::string (*)(const std::string& fragment);

// A fragment of the guide completed into files and a shell command whose
// standard output is known.
struct Fragment {
    std::string text;
    std::vector<std::pair<std::string, Make>> files;
    std::string command;
    std::string expected;
};

// The block of section 8.7.
const char* const kStatsBlock =
    "morv --stats:\n"
    "  states                   81\n"
    "  transitions              2820\n"
    "  byte classes             51\n"
    "  table text               31095 bytes\n"
    "  tables after INIT_LEXER  20705 bytes (81 rows of 56 cells, 9 loop maps, 51 classes)\n"
    "  generated file           109607 bytes\n"
    "  time                     0.003 s\n"
    "  peak memory              3.9 MB\n"
    "  largest rules (own automaton):\n"
    "    rule 8 return (line 30): 7 states, 6 transitions, +6 in the master\n"
    "    rule 6 while (line 28): 6 states, 5 transitions, +5 in the master\n"
    "    rule 2 char (line 24): 5 states, 4 transitions, +4 in the master\n"
    "    rule 3 void (line 25): 5 states, 4 transitions, +4 in the master\n"
    "    rule 5 else (line 27): 5 states, 4 transitions, +4 in the master\n";

const char* const kSkipWords = "word [A-Z]+\nblank [ \\n]+\n%%\n{word} return \"WORD\";\n{blank}\n";

std::vector<Fragment> fragments() {
    const std::string built = MORV_BINARY_DIR;
    return {
        {"digit [0-9]\nnumber {digit}+\nsign [-+]\nsigned {sign}?{number}\n",
         {{"spec.l",
           [](const std::string& f) {
               return "%%\n" + f + "blank [ \\n]+\n%%\n{signed} return \"S\";\n{blank}\n%%\n";
           }}},
         "morv spec.l && cc -o scanner lexer.c && printf '+12 -3 45\\n' | ./scanner",
         "1:1\tS\t+12\n1:5\tS\t-3\n1:8\tS\t45\n"},
        {"cr [\\r]\nlf [\\n]\neol {cr}?{lf}\nblank [ \\t\\r\\n]+\n",
         {{"spec.l",
           [](const std::string& f) {
               return "%%\n" + f + "line X{eol}\n%%\n{line} return \"LINE\";\n{blank}\n%%\n";
           }}},
         "morv spec.l -c && cc -o scanner lexer.c && printf 'X\\r\\nX\\n \\n' | ./scanner",
         "1:1\tLINE\tX\\r\\n\n2:1\tLINE\tX\\n\n"},
        {"IF return \"IF\";\n{ident} return \"IDENT\";\n{blank}\n",
         {{"spec.l",
           [](const std::string& f) { return "%%\nident [A-Z_][A-Z0-9_]*\nblank [ \\t\\n]+\n%%\n" + f + "%%\n"; }}},
         "morv spec.l && cc -o scanner lexer.c && printf 'if iffy\\n' | ./scanner",
         "1:1\tIF\tif\n1:4\tIDENT\tiffy\n"},
        {"%%\nint main(void)\n{\n    char *value;\n    if (INIT_LEXER(stdin) != 0) return 1;\n"
         "    while ((value = LEXER()) != 0)\n        printf(\"%s '%s' at %d:%d\\n\", value, TRANSIT, LINE, COLUMN);\n"
         "    return 0;\n}\n",
         {{"spec.l", [](const std::string& f) { return "#include <stdio.h>\n%%\n" + std::string(kSkipWords) + f; }}},
         "morv spec.l -n && cc -o scanner lexer.c && printf 'ab\\n cd' | ./scanner",
         "WORD 'ab' at 1:1\nWORD 'cd' at 2:2\n"},
        {"#define _POSIX_C_SOURCE 200809L\n#include <stdio.h>\n#include <string.h>\n%%\n...\n%%\n"
         "int scan_string(const char *text)\n{\n    char *value;\n"
         "    FILE *stream = fmemopen((void *)text, strlen(text), \"r\");\n"
         "    if (stream == 0 || INIT_LEXER(stream) != 0) return -1;\n    while ((value = LEXER()) != 0)\n"
         "        printf(\"%d:%d %s %s\\n\", LINE, COLUMN, value, TRANSIT);\n    fclose(stream);\n    return 0;\n}\n",
         {{"spec.l",
           [](const std::string& f) {
               std::string spec = f;
               spec.replace(spec.find("...\n"), 4, kSkipWords);
               return spec + "int main(void) { return scan_string(\"ab\\n cd\"); }\n";
           }}},
         "morv spec.l -n && cc -std=c99 -o scanner lexer.c && ./scanner",
         "1:1 WORD ab\n2:2 WORD cd\n"},
        {"extern \"C\" char *transit0;\n",
         {{"spec.l",
           [](const std::string& f) {
               return f +
                      "#include <stdio.h>\n%%\nword [A-Z]+\n%%\n{word} printf(\"action %s\\n\", transit0); return "
                      "0;\n%%\n";
           }}},
         "morv spec.l && g++ -x c++ -o scanner lexer.c && printf 'ab' | ./scanner",
         "action ab\n"},
        {"extern \"C\" {\nint init_lexer0(FILE *input);\nchar *lexer0(void);\nextern char *transit0;\n}\n",
         {{"spec.l", [](const std::string&) { return "%%\n" + std::string(kSkipWords) + "%%\n"; }},
          {"main.cpp",
           [](const std::string& f) {
               return "#include <cstdio>\n" + f +
                      "int main() { while (char *v = lexer0()) std::printf(\"%s %s\\n\", v, transit0); }\n";
           }}},
         "morv spec.l -n && cc -c lexer.c && g++ -o program main.cpp lexer.o && printf 'ab' | ./program",
         "WORD ab\n"},
        {"spec.l: error: Open file spec.l error: No such file or directory\n"
         "spec.l: error: Wrong input file format - 3 '%%' is expected\n",
         {},
         "morv spec.l --gnu-messages 2>&1 >/dev/null; echo %% > spec.l; morv spec.l --gnu-messages 2>&1 >/dev/null",
         ""},
        // --stats on the C-like example, its time and memory as the guide shows them.
        {kStatsBlock,
         {{"clike.l",
           [](const std::string&) { return read_file(std::string(MORV_SOURCE_DIR) + "/examples/clike/clike.l"); }}},
         "morv clike.l lexer.c -c --stats 2>&1 >/dev/null | sed -E 's/^(  time +).*/\\10.003 s/; "
         "s/^(  peak memory +).*/\\13.9 MB/'",
         ""},
        {"lexer.c: spec.l /usr/local/share/morv/transit.gen /usr/local/share/morv/main.gen\n",
         {{"spec.l", [](const std::string&) { return "%%\n" + std::string(kSkipWords) + "%%\n"; }}},
         "morv spec.l --depfile deps.d && sed 's|" + built + "|/usr/local/share/morv|g' deps.d",
         ""},
    };
}

// Blocks that show a form, not something to run.
const char* const kNotExamples[] = {
    "morv spec.l [output.c] [options]\n",
    "LINE:COLUMN<tab>VALUE<tab>TEXT\n",
    // Installing the editor files (section 10), which tests/editors checks.
    "cd editors/vscode\n"
    "npx @vscode/vsce package --allow-missing-repository --skip-license\n"
    "code --install-extension morv-syntax-1.0.0.vsix\n",
    "mkdir -p ~/.vim/syntax ~/.vim/ftdetect\n"
    "cp editors/vim/syntax/morv.vim ~/.vim/syntax/\n"
    "cp editors/vim/ftdetect/morv.vim ~/.vim/ftdetect/\n",
    // Building and running examples/sockets (section 9.11), which tests/e2e/sockets_example_test.cpp runs.
    "cmake -S examples/sockets -B build-sockets -DMORV_SOURCE_DIR=$PWD\n"
    "cmake --build build-sockets\n"
    "build-sockets/sockets examples/sockets/a.txt examples/sockets/b.txt\n",
};
// Files of the examples that the guide shows with their bytes from 128 up
// written \xHH, so that no session can run them as they stand; the
// example's own test (tests/e2e/json_example_test.cpp) builds and runs them.
const char* const kShownExampleFiles[] = {"examples/json/json.l"};

bool is_shown_example_file(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    for (const char* name : kShownExampleFiles) {
        std::string shown;
        for (unsigned char c : read_file(std::string(MORV_SOURCE_DIR) + "/" + name))
            shown +=
                c >= 128 ? std::string("\\x") + digits[c >> 4] + digits[c & 15] : std::string(1, static_cast<char>(c));
        if (text == shown) return true;
    }
    return false;
}

bool is_synopsis(const std::string& text) {
    if (is_shown_example_file(text)) return true;
    for (const char* form : kNotExamples)
        if (text == form) return true;
    return text.rfind("header section ", 0) == 0;  // the picture of the four sections
}

struct Expression {
    const char* example;
    std::vector<std::string> matched;   // each a whole token
    std::vector<std::string> rejected;  // one character each, which no token takes
};

const std::vector<Expression> kExpressions = {
    {"if", {"if"}, {}},
    {"ab", {"ab"}, {}},
    {"a|b", {"a", "b"}, {}},
    {"a*", {"a", "aaa"}, {}},
    {"[0-9]+", {"0", "123"}, {}},
    {"-?[0-9]+", {"-12", "7"}, {}},
    {"(ab)*", {"ab", "abab"}, {}},
    {"[-+]", {"-", "+"}, {}},
    {"[A-Za-z_]", {"Q", "z", "_"}, {"5"}},
    {"{digit}+", {"4", "42"}, {}},
    {"\\*", {"*"}, {}},
    {"\\(", {"("}, {}},
    {"\\{", {"{"}, {}},
    {"\\ ", {" "}, {}},
    // From the notes below the table.
    {"a*?", {"?", "a?", "aa?"}, {}},
    {"{digit}+.{digit}+", {"1.5", "12.34"}, {}},
    {"[ !#-~]", {" ", "!", "#", "~"}, {"\""}},
    {"[0-9A-F]", {"0", "F"}, {"G"}},
    {"[z-a]", {"z"}, {"a"}},
    {"[-a]", {"-", "a"}, {}},
    {"[\\]]", {"]"}, {}},
    {"[+\\-]", {"+", "-"}, {","}},
};

// The examples in the third column of the expression table, "\|" read as "|".
std::vector<std::string> table_examples(const std::string& guide) {
    std::size_t start = guide.find("### 2.3 ");
    std::size_t end = guide.find("\n### ", start + 1);
    std::istringstream lines(guide.substr(start, end - start));
    std::vector<std::string> examples;
    static const std::regex code("`([^`]*)`");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        line = std::regex_replace(line, std::regex("\\\\\\|"), "\x01");
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 4) continue;
        for (std::sregex_iterator it(cells[3].begin(), cells[3].end(), code), stop; it != stop; ++it)
            examples.push_back(std::regex_replace(std::string((*it)[1]), std::regex("\x01"), "|"));
    }
    return examples;
}

// Sessions that need a program besides the build's own (bison for the
// calculator of section 9.3), run only where it is installed, as in CI.
const std::pair<const char*, const char*> kSessionNeeds[] = {{"build-calc", "bison"}};

bool lacks_a_program(const GeneratedScanner& where, const std::string& session) {
    for (const auto& [mark, program] : kSessionNeeds)
        if (session.find(mark) != std::string::npos && where.shell(std::string("command -v ") + program).status != 0)
            return true;
    return false;
}

class Guide : public ::testing::Test {
protected:
    void SetUp() override {
        guide = read_file(kGuidePath);
        ASSERT_FALSE(guide.empty()) << kGuidePath;
    }

    // Runs a command as a reader would, standard error with the output and in
    // the order a terminal shows them (standard output line by line).
    Outcome as_reader(const GeneratedScanner& where, const std::string& command) const {
        return where.shell("PATH='" + std::string(MORV_BINARY_DIR) + "':$PATH CMAKE_PREFIX_PATH=\"$PWD/prefix\" " +
                           "stdbuf -oL sh -c '" + escape_quotes(command) + "' 2>&1");
    }

    static std::string escape_quotes(const std::string& text) {
        return std::regex_replace(text, std::regex("'"), "'\\''");
    }

    std::string guide;
};

TEST_F(Guide, EveryBlockIsAnExampleThatRunsOrASynopsis) {
    GeneratedScanner session;  // the reader's directory is session/guide
    ASSERT_EQ(
        session
            .shell("mkdir guide && cmake --install '" + std::string(MORV_BINARY_DIR) + "' --prefix prefix >/dev/null")
            .status,
        0);
    const std::vector<Fragment> known = fragments();
    int sessions = 0;
    for (const Block& block : code_blocks(guide)) {
        SCOPED_TRACE("guide line " + std::to_string(block.line));
        if (!block.file_name.empty()) {
            session.dir().write("guide/" + block.file_name, block.text);
            continue;
        }
        if (block.text.rfind("$ ", 0) == 0) {
            if (lacks_a_program(session, block.text)) continue;
            ++sessions;
            std::istringstream lines(block.text);
            std::string command, expected;
            auto run_command = [&]() {
                if (command.empty()) return;
                EXPECT_EQ(as_reader(session, "cd guide && " + command).out, expected) << command;
            };
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("$ ", 0) == 0) {
                    run_command();
                    command = line.substr(2);
                    expected.clear();
                } else {
                    expected += line + "\n";
                }
            }
            run_command();
            continue;
        }
        if (is_synopsis(block.text)) continue;
        const Fragment* fragment = nullptr;
        for (const Fragment& f : known)
            if (f.text == block.text) fragment = &f;
        if (!fragment) {
            ADD_FAILURE() << "a block that no test runs:\n" << block.text;
            continue;
        }
        GeneratedScanner alone;
        for (const auto& [name, make] : fragment->files) alone.dir().write(name, make(block.text));
        std::string expected = fragment->expected.empty() ? block.text : fragment->expected;
        EXPECT_EQ(as_reader(alone, fragment->command).out, expected) << block.text;
    }
    EXPECT_GE(sessions, 3);
}

TEST_F(Guide, ExpressionExamplesMatchWhatTheySay) {
    std::vector<std::string> in_table = table_examples(guide);
    EXPECT_GE(in_table.size(), 14u);
    for (const std::string& example : in_table) {
        bool known = false;
        for (const Expression& e : kExpressions) known = known || example == e.example;
        EXPECT_TRUE(known) << "an example of the table that no test runs: " << example;
    }
    for (const Expression& e : kExpressions) {
        SCOPED_TRACE(e.example);
        std::string spec =
            std::string("%%\ndigit [0-9]\nx ") + e.example + "\nnl [\\n]\n%%\n{x} return \"X\";\n{nl}\n%%\n";
        std::string input, listing, complaints;
        int line = 0;
        for (const std::string& text : e.matched) {
            input += text + "\n";
            listing += std::to_string(++line) + ":1\tX\t" + text + "\n";
        }
        for (const std::string& text : e.rejected) {
            input += text + "\n";
            complaints += std::to_string(++line) + ":1: unexpected character " + text + "\n";
        }
        GeneratedScanner scanner;
        Outcome r = scanner.listing(spec, input, "-c -e");
        EXPECT_EQ(r.out, listing);
        EXPECT_EQ(r.err, complaints);
    }
}

// The two rules that a flex user trips over, as the guide states them.
TEST_F(Guide, FlexUsersRulesHoldAsStated) {
    GeneratedScanner dash;
    Outcome range = dash.generate("%%\nsign [+-]\n%%\n{sign} return 0;\n%%\n");
    EXPECT_NE(range.out.find("[MORV] Error: Expecting ']' at line 2"), std::string::npos) << range.out;
    EXPECT_NE(guide.find("`[+-]` fails with \"Expecting\n  ']'\""), std::string::npos);

    GeneratedScanner one_character;
    Outcome r =
        one_character.listing("%%\neol [\\r]?[\\n]\nline X{eol}\n%%\n{line} return \"L\";\n{eol} return \"EOL\";\n%%\n",
                              "X\r\nX\n\r\n", "-c");
    EXPECT_EQ(r.out, "1:1\tL\tX\\r\n1:3\tEOL\t\\n\n2:1\tL\tX\\n\n3:1\tEOL\t\\r\\n\n");
    EXPECT_NE(guide.find("`X{eol}`\n  takes `X\\n` and `X\\r` but not `X\\r\\n`"), std::string::npos);

    GeneratedScanner whole_or_one;
    Outcome pair = whole_or_one.listing(
        "%%\nblank [ \\t\\n]+\npair {blank}x\n%%\n{pair} return \"PAIR\";\n{blank}\n%%\n", " x   \n", "-c");
    EXPECT_EQ(pair.out, "1:1\tPAIR\t x\n");
    EXPECT_EQ(pair.err, "");  // the run of blanks after it is one skipped token
    EXPECT_NE(guide.find("but `pair {blank}x` matches one blank and an x"), std::string::npos);
}

}  // namespace
}  // namespace morv::test
