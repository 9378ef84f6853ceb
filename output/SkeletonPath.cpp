#include "output/SkeletonPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Platform.h"
#include "base/SystemFile.h"
#include "base/TextFile.h"

#ifndef MORV_BUILD_SKELETON_DIR
#define MORV_BUILD_SKELETON_DIR ""
#endif
#ifndef MORV_INSTALLED_SKELETON_DIR
#define MORV_INSTALLED_SKELETON_DIR ""
#endif

namespace morv {

namespace {

// A file that is not there, as opposed to one that could not be examined.
bool missing(int error) { return error == ENOENT || error == ENOTDIR; }

// 0 when path is a regular file that opens; ENOENT when there is none (or
// it is no regular file); otherwise the error number that kept it from
// being examined. A file here that cannot be opened counts as none: the
// assembly names it (unreadable_here).
int examine_file(const std::string& path, bool here) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error && !missing(error.value())) return error.value();
    if (!std::filesystem::is_regular_file(status)) return ENOENT;
    std::FILE* file = open_stream(path, "rb");
    if (!file) return here || missing(errno) ? ENOENT : errno;
    std::fclose(file);
    return 0;
}

// share/morv beside the bin directory of the executable, which is where an
// install put the files whatever prefix it was given.
std::string installed_beside(const std::filesystem::path& exe) {
    if (exe.empty()) return std::string();
    return (exe.parent_path().parent_path() / "share" / "morv").string();
}

// Whether the executable lies inside the build tree it was built in; only
// that morv reads the build tree's skeleton files.
bool inside_build_tree(const std::filesystem::path& exe) {
    const std::string tree = MORV_BUILD_SKELETON_DIR;
    if (tree.empty() || exe.empty()) return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(tree, error);
    if (error) return false;
    const std::filesystem::path relative = exe.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// MORV_SKELETON_DIR, when set, replaces the built-in places. An installed
// morv never looks into the build tree, which may since hold the files of
// another version.
std::vector<std::string> fallback_directories() {
    if (const char* chosen = std::getenv("MORV_SKELETON_DIR")) return {chosen};
    const std::filesystem::path exe = platform::own_executable();
    if (inside_build_tree(exe)) return {MORV_BUILD_SKELETON_DIR, installed_beside(exe), MORV_INSTALLED_SKELETON_DIR};
    return {installed_beside(exe), MORV_INSTALLED_SKELETON_DIR};
}

}  // namespace

SkeletonPlace locate_skeleton(const std::string& stored_name) {
    std::string name = platform_name(stored_name);
    std::vector<std::string> places{name};
    for (const std::string& directory : fallback_directories())
        if (!directory.empty()) places.push_back((std::filesystem::path(directory) / name).string());
    for (const std::string& path : places) {
        const int error = examine_file(path, &path == &places.front());
        if (error == 0) return SkeletonPlace{path, 0};
        if (error != ENOENT) return SkeletonPlace{path, error};
    }
    return SkeletonPlace{};
}

std::string find_skeleton(const std::string& stored_name) {
    const SkeletonPlace place = locate_skeleton(stored_name);
    return place.error == 0 ? place.path : std::string();
}

std::vector<std::string> found_skeletons(RunState& run, const std::vector<std::string>& stored_names) {
    std::vector<std::string> paths;
    for (const std::string& name : stored_names) {
        const SkeletonPlace place = locate_skeleton(name);
        if (place.error != 0) read_failed(run, place.path, place.error);
        if (place.path.empty()) continue;
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(place.path, error);
        if (error) read_failed(run, place.path, error.value());
        paths.push_back(platform::forward_slashes(full.lexically_normal().string()));
    }
    return paths;
}

std::string unreadable_here(const std::string& stored_name) {
    const std::string name = platform_name(stored_name);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (error && !missing(error.value())) return std::strerror(error.value());
    if (!std::filesystem::exists(status)) return std::string();
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    std::FILE* file = open_stream(name, "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return std::string();
}

}  // namespace morv
