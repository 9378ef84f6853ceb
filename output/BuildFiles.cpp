#include "output/BuildFiles.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/Platform.h"
#include "base/TextFile.h"
#include "output/ModeText.h"
#include "output/PreparedFile.h"
#include "output/SkeletonPath.h"
#include "output/WorkingFiles.h"

namespace morv {

namespace {

// Make reads a blank as a separator, "#" as a comment, "$" as a variable and
// ":" as the end of the targets, and a "%" in a target makes a pattern rule;
// GNU Make and Ninja both read these escapes back. Backslashes before an
// escaped blank are doubled, since both halve them there. A drive ("C:")
// stays as it is, as compilers write it: Make, Ninja and CMake's reader of
// dependency files know it, and CMake would turn "C\:/" into "C/:/".
std::string make_escaped(const std::string& name, bool target) {
    const std::size_t drive = platform::drive_length(name);
    std::string escaped = name.substr(0, drive);
    std::size_t backslashes = 0;
    for (char c : name.substr(drive)) {
        if (c == ' ') escaped.append(backslashes, '\\');
        backslashes = c == '\\' ? backslashes + 1 : 0;
        if (c == ' ' || c == '#' || c == ':' || (target && c == '%')) escaped += '\\';
        if (c == '$') escaped += '$';
        escaped += c;
    }
    return escaped;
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

std::string header_text(const std::string& header_name, const Options& options) {
    const std::string guard = include_guard(header_name);
    return header_comment(options) + "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdio.h>\n\n" +
           header_declarations(options) + "\n#endif\n";
}

std::string depfile_text(const std::string& output, const std::vector<std::string>& prerequisites) {
    std::string text = make_escaped(platform::forward_slashes(output), true) + ":";
    for (const std::string& name : prerequisites) text += " " + make_escaped(platform::forward_slashes(name), false);
    return text + "\n";
}

void check_depfile_names(RunState& run, const std::string& specification, const std::string& output) {
    if (run.options.depfile.empty()) return;
    std::vector<std::string> names{platform_name(output), specification};
    for (const std::string& path : found_skeletons(run, skeletons_maybe_read(run.options))) names.push_back(path);
    for (const std::string& name : names) {
        if (name.find('\n') == std::string::npos) continue;
        run.say("[MORV] Error: --depfile cannot name %s: the name holds a line feed\n", name.c_str());
        run.fatal(1);
    }
}

std::vector<std::unique_ptr<AtomicOutput>> write_build_files(RunState& run, const std::string& specification,
                                                             const std::string& output) {
    const Options& options = run.options;
    std::vector<std::unique_ptr<AtomicOutput>> files;
    if (!options.header_file.empty())
        files.push_back(prepare_file(run, options.header_file, header_text(options.header_file, options)));
    if (!options.depfile.empty()) {
        std::vector<std::string> prerequisites{specification};
        for (const std::string& path : found_skeletons(run, skeletons_read(options, run.direct_code)))
            prerequisites.push_back(path);
        files.push_back(prepare_file(run, options.depfile, depfile_text(platform_name(output), prerequisites)));
    }
    return files;
}

}  // namespace morv
