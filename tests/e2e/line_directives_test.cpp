// --line-directives: a C compiler's message about the header section, an
// action or the user code names the specification's physical line; every
// other line of the generated file keeps its own name and number, and taking
// the #line lines out gives the file of a run without the option.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The header over 254 characters is one physical line, taken in two pieces.
const std::string kLongHeader = "int long_header_line; /*" + std::string(260, '-') + "*/";

struct Case {
    const char* where;
    std::string spec;
    const char* message;  // the start of the compiler's message
};

std::string spec_with(const std::string& header, const std::string& rules, const std::string& user_code) {
    return header + "%%\nident [A-Z]+\nws [ \\t\\n]+\n%%\n" + rules + "%%\n" + user_code;
}

TEST(LineDirectives, CompilerNamesTheSpecificationLine) {
    const Case cases[] = {
        {"action", spec_with("", "{ident} return \"ID\";\n\n{ws} undeclared_in_action++;\n", ""), "spec.l:7:"},
        {"header", spec_with("#include <stdio.h>\n\nint x = undeclared_in_header;\n", "{ident} return 0;\n", ""),
         "spec.l:3:"},
        {"long header", spec_with(kLongHeader + "\nint y = undeclared_after_long_line;\n", "{ident} return 0;\n", ""),
         "spec.l:2:"},
        {"user code", spec_with("", "{ident} return 0;\n", "\nint f(void) { return undeclared_in_user_code; }\n"),
         "spec.l:8:"},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        ASSERT_EQ(scanner.generate(c.spec, "--line-directives").status, 0) << c.where;
        Outcome compiled = scanner.shell("cc -std=c99 -c lexer.c");
        EXPECT_NE(compiled.status, 0) << c.where;
        EXPECT_TRUE(
            std::regex_search(compiled.err, std::regex(std::string(c.message) + "[0-9]+: error: [^\n]*undeclared_")))
            << c.where << "\n"
            << compiled.err;
    }
}

// Each #line back to the generated file names the line that follows it.
TEST(LineDirectives, TheRestPointsBackToTheGeneratedFile) {
    GeneratedScanner scanner;
    std::string spec = spec_with("#include <stdio.h>\n", "IF return \"IF\";\n{ident} return \"ID\";\n{ws}\n",
                                 "int user_code_value;\n");
    ASSERT_EQ(scanner.generate(spec, "out.c --line-directives").status, 0);
    std::istringstream text(scanner.dir().read("out.c"));
    std::smatch match;
    int number = 0, to_output = 0, to_spec = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        if (!std::regex_match(line, match, std::regex("#line ([0-9]+) \"(.*)\""))) continue;
        if (match[2] == "out.c") {
            EXPECT_EQ(std::stoi(match[1]), number + 1) << line;
            ++to_output;
        } else {
            EXPECT_EQ(match[2], "spec.l");
            ++to_spec;
        }
    }
    EXPECT_EQ(to_output, 4);  // after the header and after each of three actions
    EXPECT_EQ(to_spec, 5);    // the header, three actions, the user code
    Outcome compiled = scanner.compile("out.c");
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
}

TEST(LineDirectives, WithoutThemTheFileIsTheSame) {
    GeneratedScanner scanner;
    std::string spec = spec_with("#include <stdio.h>\n\n" + kLongHeader + "\n", "IF return \"IF\";\n\n{ident}\n{ws}\n",
                                 "\nint user_code_value;\n");
    for (const char* options : {"", "-n -c -s4", "-h"}) {
        ASSERT_EQ(scanner.generate(spec, std::string("plain.c ") + options).status, 0);
        ASSERT_EQ(scanner.generate(spec, std::string("lined.c --line-directives ") + options).status, 0);
        // The actions stand at their own columns there.
        EXPECT_EQ(scanner.shell("grep -v '^#line ' lined.c | sed 's/^ *//' > a; sed 's/^ *//' plain.c | cmp - a").status,
                  0)
            << options;
        EXPECT_NE(scanner.dir().read("lined.c"), scanner.dir().read("plain.c"));
    }
}

// The compiler's column in an action is the action's column in the
// specification, also after a tab in the pattern (tabs to 8, as gcc counts).
TEST(LineDirectives, CompilerNamesTheSpecificationColumn) {
    struct ColumnCase {
        const char* rule;
        const char* place;
    };
    const ColumnCase cases[] = {
        {"{ident} return undeclared_in_action;", "spec.l:5:16: error"},
        {">>= x = undeclared_in_action;", "spec.l:5:9: error"},
        {"A\tB x = undeclared_in_action;", "spec.l:5:15: error"},
        {"  {ws} undeclared_in_action++;", "spec.l:5:8: error"},
    };
    for (const ColumnCase& c : cases) {
        GeneratedScanner scanner;
        ASSERT_EQ(scanner.generate(spec_with("", std::string(c.rule) + "\n", ""), "--line-directives --no-warnings").status,
                  0)
            << c.rule;
        Outcome compiled = scanner.shell("cc -std=c99 -c lexer.c");
        EXPECT_NE(compiled.err.find(c.place), std::string::npos) << c.rule << "\n" << compiled.err;
    }
}

// The name as given, with backslash and quote escaped; the compiler reads it back.
TEST(LineDirectives, FileNameIsEscaped) {
    GeneratedScanner scanner;
    const std::string spec = spec_with("int x = undeclared_in_header;\n", "{ident} return 0;\n", "");
    scanner.dir().write("a\\\"b.l", spec);
    ASSERT_EQ(scanner.dir().morv({"a\\\"b.l", "--line-directives"}).status, 0);
    EXPECT_EQ(scanner.dir().read("lexer.c").rfind("#line 1 \"a\\\\\\\"b.l\"\n", 0), 0u);
    Outcome compiled = scanner.shell("cc -std=c99 -c lexer.c");
    EXPECT_NE(compiled.err.find("a\\\"b.l:1:9: error"), std::string::npos) << compiled.err;
}

}  // namespace
}  // namespace morv::test
