/*
 * Turns a FlexCase into one flex specification and checks that two scanners made from it print the
 * same tokens. compare_with_flex writes the text from flex_file to spec.l, builds flexscan from it
 * with flex and cc, then morvscan with morv-flex, morv and cc, and last feeds both the same input
 * file. The steps share files in dir and each needs the ones before it, so the first failing step
 * ends the comparison with its reason in failure.
 */
#include "flexspec/FlexHarness.h"

#include <cstdlib>

namespace morv::test {

std::string flex_file(const FlexCase& c) {
    std::string text = "%option noyywrap nounput noinput yylineno\n" + c.options;
    text += "%{\n#include <stdio.h>\nstatic void emit(int rule, const char *text, size_t length, int line);\n%}\n";
    // The definitions must be empty or end in a line feed, since %% separates sections only at the
    // start of a line.
    text += c.definitions + "%%\n";
    for (size_t k = 0; k < c.patterns.size(); ++k)
        text += c.patterns[k] + " { emit(" + std::to_string(k + 1) + ", yytext, yyleng, yylineno); }\n";
    // The catch-all comes last because flex gives a tie in length to the earlier rule; after three
    // patterns, numbered 1 to 3, it prints rule 4.
    text += ".|\\n { emit(" + std::to_string(c.patterns.size() + 1) + ", yytext, yyleng, yylineno); }\n";
    text +=
        "%%\n"
        "static void emit(int rule, const char *text, size_t length, int line)\n"
        "{\n"
        "    size_t k;\n"
        "#ifndef END_LINE\n"
        "    /* flex: the line counted here, every byte being in some token (flex's\n"
        "       yylineno misses the line feeds of (?s:.)) */\n"
        "    static int counted = 1;\n"
        "    line = counted;\n"
        "    for (k = 0; k < length; ++k) if (text[k] == '\\n') ++counted;\n"
        "#endif\n"
        "    printf(\"%d %d \", rule, line);\n"
        "    for (k = 0; k < length; ++k) printf(\"%02x\", (unsigned char)text[k]);\n"
        "    putchar('\\n');\n"
        "}\n"
        "int main(void)\n"
        "{\n"
        "    while (yylex()) {}\n"
        "    return 0;\n"
        "}\n";
    return text;
}

bool flex_installed() { return std::system("flex --version >/dev/null 2>&1") == 0; }

Comparison compare_with_flex(const RunDir& dir, const FlexCase& c) {
    Comparison result;
    dir.write("spec.l", flex_file(c));
    RunResult flex = dir.run("flex", {"-o", "flex.c", "spec.l"});
    if (flex.status != 0) {
        result.failure = "flex refused the case";
        return result;
    }
    if (dir.run("cc", {"-w", "-o", "flexscan", "flex.c"}).status != 0) {
        result.failure = "flex's scanner did not compile";
        return result;
    }
    std::string convert = std::string(MORV_FLEX_EXE) + " spec.l -o spec.morv --quiet";
    // The case's own options stand before --run, because the words after it are morv's command
    // line.
    for (const std::string& arg : c.morv_flex_args) convert += " " + arg;
    convert += std::string(" --run ") + MORV_EXE + " spec.morv morv.c 2>&1";
    RunResult morv = dir.run("sh", {"-c", convert});
    if (morv.status != 0) {
        result.failure = "morv-flex or morv failed with status " + std::to_string(morv.status) + ":\n" + morv.out;
        return result;
    }
    if (dir.run("cc", {"-w", "-o", "morvscan", "morv.c"}).status != 0) {
        result.failure = "MORV's scanner did not compile";
        return result;
    }
    result.built = true;
    for (size_t k = 0; k < c.inputs.size(); ++k) {
        dir.write("input", c.inputs[k]);
        std::string expected = dir.run("sh", {"-c", "./flexscan < input"}).out;
        // MORV's standard error joins its tokens, so a message from the scanner also counts as a
        // difference.
        std::string got = dir.run("sh", {"-c", "./morvscan < input 2>&1"}).out;
        if (expected != got) {
            result.failure = "input " + std::to_string(k) + " gives other tokens\n--- flex\n" + expected +
                             "--- MORV\n" + got + "--- spec\n" + dir.read("spec.morv");
            return result;
        }
    }
    return result;
}

}  // namespace morv::test
