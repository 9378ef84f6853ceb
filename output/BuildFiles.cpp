#include "output/BuildFiles.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/TextFile.h"
#include "output/PreparedFile.h"
#include "output/SkeletonPath.h"
#include "output/WorkingFiles.h"

namespace morv {

namespace {

// Make reads a blank as a separator, "#" as a comment and "$" as a variable.
std::string make_escaped(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == ' ' || c == '#') escaped += '\\';
        if (c == '$') escaped += '$';
        escaped += c;
    }
    return escaped;
}

// The skeleton files a run reads, where it found them (made absolute, as
// the run may have found them in its own directory).
std::vector<std::string> skeleton_paths(const RunState& run) {
    std::vector<std::string> paths;
    for (const std::string& name : skeletons_read(run.options, run.direct_code)) {
        std::error_code error;
        std::filesystem::path found = std::filesystem::absolute(find_skeleton(name), error);
        paths.push_back(error ? find_skeleton(name) : found.lexically_normal().string());
    }
    return paths;
}

}  // namespace

std::string include_guard(const std::string& header_name) {
    std::string guard;
    for (char c : std::filesystem::path(header_name).filename().string()) {
        unsigned char byte = static_cast<unsigned char>(c);
        guard += std::isalnum(byte) && byte < 128 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    if (guard.empty() || !std::isalpha(static_cast<unsigned char>(guard[0]))) guard = "MORV_" + guard;
    return guard;
}

std::string header_text(const std::string& header_name, int version_number) {
    const std::string n = std::to_string(version_number);
    const std::string guard = include_guard(header_name);
    return "/* The scanner that MORV generated with version number " + n + " (-s" + n +
           ").\n"
           "   INIT_LEXER, LEXER and TRANSIT of the generated file are init_lexer" +
           n + ", lexer" + n + " and transit" + n +
           ".\n"
           "   LINE and COLUMN (line" +
           n + ", column" + n +
           ") are static there, so no other file can see them:\n"
           "   morv_line" +
           n + "() and morv_column" + n +
           "() return them. */\n"
           "#ifndef " +
           guard + "\n#define " + guard +
           "\n\n#include <stdio.h>\n\n"
           "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
           "int init_lexer" +
           n +
           "(FILE *input);\n"
           "char *lexer" +
           n +
           "(void);\n"
           "extern char *transit" +
           n +
           ";\n"
           "int morv_line" +
           n +
           "(void);\n"
           "int morv_column" +
           n +
           "(void);\n\n"
           "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
}

std::string depfile_text(const std::string& output, const std::vector<std::string>& prerequisites) {
    std::string text = make_escaped(output) + ":";
    for (const std::string& name : prerequisites) text += " " + make_escaped(name);
    return text + "\n";
}

std::vector<std::unique_ptr<AtomicOutput>> write_build_files(RunState& run, const std::string& specification,
                                                             const std::string& output) {
    const Options& options = run.options;
    std::vector<std::unique_ptr<AtomicOutput>> files;
    if (!options.header_file.empty())
        files.push_back(
            prepare_file(run, options.header_file, header_text(options.header_file, options.version_number)));
    if (!options.depfile.empty()) {
        std::vector<std::string> prerequisites{specification};
        for (const std::string& path : skeleton_paths(run)) prerequisites.push_back(path);
        files.push_back(prepare_file(run, options.depfile, depfile_text(platform_name(output), prerequisites)));
    }
    return files;
}

}  // namespace morv
