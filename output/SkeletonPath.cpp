#include "output/SkeletonPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Platform.h"
#include "base/TextFile.h"

#ifndef MORV_BUILD_SKELETON_DIR
#define MORV_BUILD_SKELETON_DIR ""
#endif
#ifndef MORV_INSTALLED_SKELETON_DIR
#define MORV_INSTALLED_SKELETON_DIR ""
#endif

namespace morv {

namespace {

bool readable_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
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

std::string find_skeleton(const std::string& stored_name) {
    std::string name = platform_name(stored_name);
    if (readable_file(name)) return name;
    for (const std::string& directory : fallback_directories()) {
        if (directory.empty()) continue;  // an empty name is no directory
        std::string path = (std::filesystem::path(directory) / name).string();
        if (readable_file(path)) return path;
    }
    return std::string();
}

std::vector<std::string> found_skeletons(const std::vector<std::string>& stored_names) {
    std::vector<std::string> paths;
    for (const std::string& name : stored_names) {
        const std::string found = find_skeleton(name);
        if (found.empty()) continue;
        std::error_code error;
        std::filesystem::path full = std::filesystem::absolute(found, error);
        paths.push_back(platform::forward_slashes(error ? found : full.lexically_normal().string()));
    }
    return paths;
}

std::string unreadable_here(const std::string& stored_name) {
    const std::string name = platform_name(stored_name);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status)) return std::string();
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return std::string();
}

}  // namespace morv
