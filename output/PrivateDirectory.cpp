#include "output/PrivateDirectory.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/FileNames.h"
#include "base/OutputFile.h"
#include "base/SignalCleanup.h"
#include "base/TextFile.h"

namespace morv {

namespace {
const char* const kWorkingFiles[] = {kUserCodeFile, kActionFile, kTableFile, kTraceFileName};
}  // namespace

PrivateDirectory::PrivateDirectory(RunState& run) : run_(run) {
    char pattern[] = ".morv-XXXXXX";
    {
        SignalsHeld held;
        if (::mkdtemp(pattern)) {
            path_ = pattern;
            SignalCleanup::set_directory(path_);
            for (const char* name : kWorkingFiles) SignalCleanup::add_file(path_ + "/" + name);
        }
    }
    if (path_.empty()) open_failed(run, kUserCodeFile, 2);
    run.work_dir = path_;
}

PrivateDirectory::~PrivateDirectory() {
    SignalsHeld held;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    for (const char* name : kWorkingFiles) SignalCleanup::forget_file(path_ + "/" + name);
    SignalCleanup::forget_directory();
    run_.work_dir.clear();
}

void PrivateDirectory::keep_files() {
    if (kept_) return;
    kept_ = true;
    for (const char* name : kWorkingFiles) {
        const std::string from = run_.work_path(name);
        struct stat info;
        if (::lstat(from.c_str(), &info) != 0) continue;
        if (std::rename(from.c_str(), name) == 0) continue;
        write_failed(run_, name, errno);
    }
}

}  // namespace morv
