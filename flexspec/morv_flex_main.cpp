// morv-flex: converts a flex specification into a MORV specification.
//     morv-flex lexer.l -o lexer.morv
// Messages go to standard error as FILE:LINE:COLUMN: KIND: TEXT. A refused
// file leaves no output. --run hands the converted file to morv with the
// options the conversion calls for (what morv_target's FLEX_SYNTAX uses).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "base/SystemFile.h"
#include "flexspec/FlexSpec.h"

#ifndef MORV_VERSION_TEXT
#define MORV_VERSION_TEXT "unknown"
#endif

namespace {

// The exit status paragraph of kHelp promises these two values to callers, so change both
// together.
constexpr int kUsageStatus = 1;
constexpr int kRefusedStatus = 2;

const char kHelp[] =
    "Usage: morv-flex FLEX_FILE [-o MORV_FILE] [options]\n"
    "Converts a flex specification into a MORV specification that matches the same tokens\n"
    "with the same rules, and tells the morv options that give it flex's meaning.\n"
    "\n"
    "  -o, --output FILE   write the MORV specification to FILE (default, and \"-\":\n"
    "                      standard output); nothing is written when the file is refused\n"
    "  --utf8              read the patterns as UTF-8: \\u{HHHH}, code points and code point\n"
    "                      ranges in classes, and classes and . matched as UTF-8 sequences\n"
    "  --quiet             no notes on standard error (the opening comment keeps them)\n"
    "  --run MORV SPEC OUTPUT [ARG...]\n"
    "                      after writing, run MORV SPEC OUTPUT with the morv options the\n"
    "                      conversion calls for, then ARG... (SPEC is the converted file)\n"
    "  --help              print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 converted, 1 a usage error, 2 a refused or unreadable file or an\n"
    "output that cannot be written; under --run, the status of MORV.\n";

// An output of "-" stands for standard output. An empty run means that --run was not given;
// otherwise it holds at least three elements, which run_morv relies on when it indexes 0 to 2.
struct CommandLine {
    std::string input;
    std::string output = "-";
    bool utf8 = false;
    bool quiet = false;
    std::vector<std::string> run;  // MORV SPEC OUTPUT ARG...
};

// It never returns, so callers put it in the middle of a condition and go on as if the bad case
// were excluded.
[[noreturn]] void usage_error(const std::string& text) {
    std::cerr << "morv-flex: " << text << "\nTry morv-flex --help.\n";
    std::exit(kUsageStatus);
}

// Arguments are taken left to right in one pass: a repeated -o keeps the last name, and --help or
// --version ends the program as soon as it is reached, so a usage error further left wins over it.
CommandLine read_command_line(int argc, char** argv) {
    CommandLine line;
    bool have_input = false;
    for (int k = 1; k < argc; ++k) {
        std::string arg = argv[k];
        if (arg == "--help") {
            std::cout << kHelp;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "morv-flex " << MORV_VERSION_TEXT << "\n";
            std::exit(0);
        } else if (arg == "-o" || arg == "--output") {
            if (++k == argc) usage_error(arg + " needs a file name");
            line.output = argv[k];
        } else if (arg.rfind("--output=", 0) == 0) {
            // "--output=" has nine characters, so "--output=x.morv" leaves "x.morv". An empty rest
            // is refused after the loop.
            line.output = arg.substr(9);
        } else if (arg == "--utf8") {
            line.utf8 = true;
        } else if (arg == "--quiet") {
            line.quiet = true;
        } else if (arg == "--run") {
            // Everything after --run belongs to the other program, even words that look like
            // options of this one, so the loop must stop here; options for the conversion have to
            // stand before --run.
            line.run.assign(argv + k + 1, argv + argc);
            if (line.run.size() < 3) usage_error("--run needs MORV, SPEC and OUTPUT");
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // The size test lets a lone "-" through to the branches below, where it counts as an
            // input name.
            usage_error("unknown option " + arg);
        } else if (have_input) {
            usage_error("one flex file only (" + arg + " is a second)");
        } else {
            line.input = arg;
            have_input = true;
        }
    }
    if (!have_input) usage_error("no flex file given");
    if (line.output.empty()) usage_error("the output name is empty");
    return line;
}

std::string base_name(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// When either file has no identity the answer is false. Comparing identities rather than names
// also catches two spellings of one path.
bool same_file(const std::string& a, const std::string& b) {
    const std::optional<morv::platform::FileIdentity> first = morv::platform::file_identity(a);
    const std::optional<morv::platform::FileIdentity> second = morv::platform::file_identity(b);
    return first && second && *first == *second;
}

// Writes text to name through a temporary file beside it, renamed over it.
bool write_whole(const std::string& name, const std::string& text) {
    if (name == "-") {
        morv::platform::binary_stream(stdout);  // the same bytes on every platform
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    // The directory keeps its slash, so the temporary file lands beside the target and the
    // replacement stays within one directory.
    size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    // The process id and a count tell the temporary file apart.
    std::string temporary;
    int fd = -1;
    for (int count = 0; fd < 0 && count < 100; ++count) {
        // For "out/a.morv" in process 42 the first try is "out/.a.morv.42-0", the next
        // "out/.a.morv.42-1".
        temporary = dir + "." + base_name(name) + "." + std::to_string(morv::platform::process_id()) + "-" +
                    std::to_string(count);
        fd = morv::platform::create_new_file(temporary);
        // Only a name already taken is worth another try; any other failure would meet the next
        // name too. After 100 taken names the function gives up.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The permissions are set on the temporary file, before it gets its final name, so the target
    // does not appear with other ones.
    bool ok = morv::write_all(fd, text.data(), text.size()) && morv::platform::set_permissions(fd, 0644);
    morv::platform::close_descriptor(fd);
    // Only a completely written file replaces the target. After a failure the earlier content of
    // the target stays, and the temporary file is removed.
    ok = ok && morv::platform::replace_file(temporary, name);
    if (!ok) morv::platform::remove_file(temporary);
    return ok;
}

// The arguments become MORV SPEC OUTPUT, then the options of the conversion, then the ARG... of
// the user. With run {morv, s, o, -x} and one option -c, that is "morv s o -c -x".
[[noreturn]] void run_morv(const std::vector<std::string>& run, const std::vector<morv::flex::MorvOption>& options) {
    std::vector<std::string> args{run[0], run[1], run[2]};
    for (const morv::flex::MorvOption& option : options) args.push_back(option.option);
    args.insert(args.end(), run.begin() + 3, run.end());
    // Buffered output has to leave now, because it would be lost once another program takes over
    // the process.
    std::cout.flush();
    // Control comes back only when the program could not be started, so what follows is the error
    // path.
    morv::platform::run_instead(args);
    std::cerr << "morv-flex: cannot run " << run[0] << ": " << std::strerror(errno) << "\n";
    std::exit(kRefusedStatus);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = read_command_line(argc, argv);
    // Binary mode keeps carriage returns and other bytes as they are, so the conversion sees the
    // file's true content.
    std::ifstream in(line.input, std::ios::binary);
    if (!in) {
        std::cerr << "morv-flex: cannot open " << line.input << ": " << std::strerror(errno) << "\n";
        return kRefusedStatus;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // This has to come before write_whole, which would otherwise replace the user's source with
    // the converted text. It counts as a usage error, so the status is 1.
    if (line.output != "-" && same_file(line.input, line.output)) usage_error("the output is the flex file itself");

    morv::flex::ConvertSettings settings;
    settings.file_name = line.input;
    settings.morv_name = line.output == "-" ? "SPEC.morv" : base_name(line.output);
    settings.utf8 = line.utf8;
    morv::flex::Conversion result = morv::flex::convert_flex(text.str(), settings);
    if (result.refused) {
        std::cerr << morv::flex::located(line.input, result.error_place, "error", result.error) << "\n";
        return kRefusedStatus;
    }
    // --quiet drops the notes and the line of options, while errors are still printed. Both come
    // out before the writing, so they appear even if that fails.
    if (!line.quiet) {
        for (const morv::flex::Note& note : result.notes)
            std::cerr << morv::flex::located(line.input, note.place, "note", note.text) << "\n";
        std::cerr << "morv-flex: morv options:";
        for (const morv::flex::MorvOption& option : result.morv_options) std::cerr << " " << option.option;
        std::cerr << "\n";
    }
    if (!write_whole(line.output, result.text)) {
        std::cerr << "morv-flex: cannot write " << line.output << ": " << std::strerror(errno) << "\n";
        return kRefusedStatus;
    }
    // The run starts only after the output has been written in full, since SPEC is expected to
    // name that file.
    if (!line.run.empty()) run_morv(line.run, result.morv_options);
    return 0;
}
