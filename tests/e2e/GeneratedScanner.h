// A scanner made the way a user makes one, in a fresh directory: the built
// morv run on a specification, the generated C compiled with the system C
// compiler under -std=c99 -Wall -Wextra -pedantic, and the program run on an
// input file with its standard output, standard error and exit status kept.
#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunDir.h"

namespace morv::test {

// Keywords beside identifiers and white space, the specification most tests scan with.
inline const char* const kWords = R"spec(%%
ident [A-Z][A-Z0-9]*
ws [ \t\n]+
%%
IF return "IF";
IFX return "IFX";
{ident} return "ID";
{ws} ;
%%
)spec";

// The whole content of a file outside the run's directory ("" if none).
// Header and user code of a specification whose own main lists the named
// file as the generated main does, from a memory stream (fmemopen) when a
// second argument is given.
inline const char* const kListingHeader = "#define _POSIX_C_SOURCE 200809L\n#include <stdio.h>\n#include <stdlib.h>\n";
inline const char* const kListingMain = R"code(int main(int argc, char **argv)
{
    static char bytes[1 << 22];
    FILE *file = fopen(argv[1], "rb"), *input = file;
    char *value, escaped[5];
    size_t size = 0, i;
    if (argc > 2) {
        size = fread(bytes, 1, sizeof bytes, file);
        if (size > 0) input = fmemopen(bytes, size, "rb");
    }
    if (input == 0 || INIT_LEXER(input) != 0) return 2;
    while ((value = LEXER()) != 0) {
        printf("%d:%d\t%s\t", LINE, COLUMN, value);
        for (i = 0; i < morv_scan.length; i++) {
            morv_escape_byte((unsigned char)TRANSIT[i], escaped);
            fputs(escaped, stdout);
        }
        putchar('\n');
    }
    return morv_scan.failed;
}
)code";

inline std::string repeated(const std::string& unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; i++) text += unit;
    return text;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// The warnings that the generator's fixed text draws from any C compiler and
// that no skeleton can avoid: braces missing around the tables' last " 0 };"
// row (reported at the array's head or at that row) and the ";" that follows
// the action function's closing brace.
inline bool is_known_warning(const std::string& message, const std::string& source_line) {
    static const std::regex table_line("^(int (dfa_states|DFA_TABLE)[0-9]*\\[\\]\\[[23]\\] = \\{|.*0 \\};)\\s*$");
    static const std::regex function_end("^\\};\\s*$");
    bool braces = message.find("-Wmissing-braces") != std::string::npos && std::regex_match(source_line, table_line);
    bool semicolon = message.find("extra") != std::string::npos && std::regex_match(source_line, function_end);
    return braces || semicolon;
}

class GeneratedScanner {
public:
    const RunDir& dir() const { return dir_; }

    // Runs a shell command in the directory; standard error goes to a file.
    Outcome shell(const std::string& command) const {
        Outcome result;
        std::string full = "cd '" + dir_.path() + "' && (" + command + ") 2>.stderr";
        std::FILE* pipe = ::popen(full.c_str(), "r");
        if (!pipe) return result;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.err = dir_.read(".stderr");
        return result;
    }

    // Writes the specification and runs morv on it with the given options.
    Outcome generate(const std::string& spec, const std::string& options = "",
                     const std::string& name = "spec.l") const {
        dir_.write(name, spec);
        return shell(std::string("'") + MORV_EXE + "' " + name + " " + options);
    }

    // Compiles the C sources into the program "scanner"; err holds the
    // compiler's messages.
    Outcome compile(const std::string& sources = "lexer.c", const std::string& flags = "") const {
        return shell("cc -std=c99 -Wall -Wextra -pedantic " + flags + " -o scanner " + sources);
    }

    // The compiler warnings of a compile() outcome other than the known ones.
    std::vector<std::string> unknown_warnings(const Outcome& compiled) const {
        std::vector<std::string> unknown;
        std::istringstream lines(compiled.err);
        std::smatch where;
        for (std::string message; std::getline(lines, message);) {
            if (!std::regex_search(message, where, std::regex("^([^:]+):([0-9]+):[0-9]+: (warning|error)"))) continue;
            if (!is_known_warning(message, source_line(where[1], std::stoi(where[2])))) unknown.push_back(message);
        }
        return unknown;
    }

    // Runs the built scanner on input written to a file named by its argument.
    Outcome scan(const std::string& input, const std::string& program = "./scanner") const {
        dir_.write("input.txt", input);
        return shell(program + " input.txt");
    }

    // Generates, compiles (checking the warnings) and scans in one go.
    Outcome listing(const std::string& spec, const std::string& input, const std::string& options = "") const {
        Outcome generated = generate(spec, options);
        if (generated.status != 0) return generated;
        Outcome compiled = compile("lexer.c", options.find("-h") != std::string::npos ? "-Dhuge=" : "");
        std::vector<std::string> unknown = unknown_warnings(compiled);
        if (compiled.status != 0 || !unknown.empty()) {
            compiled.status = compiled.status == 0 ? -2 : compiled.status;
            return compiled;
        }
        return scan(input);
    }

private:
    std::string source_line(const std::string& file, int number) const {
        std::istringstream text(dir_.read(file));
        std::string line;
        for (int i = 0; i < number && std::getline(text, line); i++) continue;
        return line;
    }

    RunDir dir_;
};

}  // namespace morv::test
