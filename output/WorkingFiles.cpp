#include "output/WorkingFiles.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "base/FileNames.h"
#include "base/Platform.h"
#include "base/TextFile.h"

namespace morv {

namespace {

namespace fs = std::filesystem;

// Whether two stored names reach one file: the same file on disk when both
// exist, otherwise the same path once ".", ".." and links are resolved. A
// name that cannot be examined leaves it undecided, with the reason.
// Made absolute first: weakly_canonical leaves a relative name with no
// existing part as it is, so "morv.tmp" and "./morv.tmp" would differ. A
// link whose target is no name (/dev/stdout to a pipe) stays as it is.
fs::path full_path(const fs::path& name, std::error_code& error) {
    const fs::path absolute = fs::absolute(name, error);
    if (error) return fs::path();
    fs::path full = fs::weakly_canonical(absolute, error);
    if (error.value() != ENOENT) return full;
    error.clear();
    return absolute.lexically_normal();
}

struct Identity {
    bool same = false;
    std::error_code error;  // set: undecided
};

Identity same_file(const std::string& a, const std::string& b) {
    const fs::path first = platform_name(a);
    const fs::path second = platform_name(b);
    std::error_code error;
    const bool first_exists = fs::exists(first, error);
    if (error) return Identity{false, error};
    const bool second_exists = fs::exists(second, error);
    if (error) return Identity{false, error};
    if (first_exists && second_exists) {
        const std::optional<platform::FileIdentity> first_file = platform::file_identity(first.string());
        if (!first_file) return Identity{false, std::error_code(errno, std::generic_category())};
        const std::optional<platform::FileIdentity> second_file = platform::file_identity(second.string());
        if (!second_file) return Identity{false, std::error_code(errno, std::generic_category())};
        return Identity{*first_file == *second_file, {}};
    }
    const fs::path first_full = full_path(first, error);
    if (error) return Identity{false, error};
    const fs::path second_full = full_path(second, error);
    if (error) return Identity{false, error};
    return Identity{first_full == second_full, {}};
}

// Whether the run may go on with those two names; an undecided pair ends
// the run (status 1) naming the output and the reason.
bool same_or_refused(RunState& run, const std::string& output, const std::string& other) {
    const Identity identity = same_file(output, other);
    if (!identity.error) return identity.same;
    run.say("[MORV] Error: cannot tell whether %s is %s: %s\n", output.c_str(), other.c_str(),
            identity.error.message().c_str());
    run.fatal(1);
}

// The files in the current directory that the run creates or empties: the
// working files, the trace file of the tree builder and, under -h, the data
// file of the table writer ("dfa%d.tbl").
std::vector<std::string> files_written(const Options& options) {
    std::vector<std::string> names{kUserCodeFile, kActionFile, kTableFile, kTraceFileName};
    if (options.dfa_data_file) names.push_back(data_file_name(options.version_number));
    return names;
}

}  // namespace

std::vector<std::string> skeletons_read(const Options& options, bool direct_code) {
    std::vector<std::string> names{direct_code ? kDirectSkeleton : kScannerSkeleton};
    if (!options.no_main) names.push_back(kMainSkeleton);
    return names;
}

std::vector<std::string> skeletons_maybe_read(const Options& options) {
    std::vector<std::string> names = skeletons_read(options);
    if (options.direct) names.push_back(kDirectSkeleton);
    return names;
}

void check_file_roles(RunState& run, const FileRoles& roles) {
    const std::vector<std::string> written = files_written(run.options);
    for (const std::string& name : written) {
        if (!same_or_refused(run, roles.specification, name)) continue;
        run.say("[MORV] Error: Specification file %s would be overwritten by the run\n", roles.specification.c_str());
        run.fatal(1);
    }
    std::vector<std::string> others{roles.specification};
    others.insert(others.end(), written.begin(), written.end());
    // The skeleton names in the current directory, where the next run looks
    // first, and the files this run reads wherever it found them.
    for (const std::string& name : skeletons_maybe_read(run.options)) others.push_back(name);
    others.insert(others.end(), roles.inputs.begin(), roles.inputs.end());
    // Each output is put in place after the run has read everything; two
    // outputs of one name would leave only the last.
    for (const std::string& output : roles.outputs) {
        for (const std::string& name : others) {
            if (!same_or_refused(run, output, name)) continue;
            run.say("[MORV] Error: Output file %s would overwrite %s\n", output.c_str(), name.c_str());
            run.fatal(1);
        }
        others.push_back(output);
    }
}

std::unique_ptr<OutputFile> create_working_file(RunState& run, const char* stored_name) {
    FilePtr file(open_file(run.work_path(stored_name), "w+b"));
    if (!file) open_failed(run, stored_name, 2);
    return std::make_unique<OutputFile>(run, std::move(file), stored_name);
}

void write_action_case(OutputFile& actions, int rule_number, const std::string& action) {
    actions.print("case %d:\n", rule_number);
    actions.write(action.c_str());
    actions.write("\n      break;\n");
}

void remove_temporary_files(RunState& run, bool table_file_written) {
    for (const char* name : {kTableFile, kActionFile, kUserCodeFile}) {
        if (name == kTableFile && !table_file_written) continue;
        if (std::remove(run.work_path(name).c_str()) != 0) {
            run.say("[MORV] Error deleting temporary files\n");
            return;
        }
    }
}

}  // namespace morv
