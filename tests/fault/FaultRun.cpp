/*
 * Starts morv in a child process with the call-failing library preloaded and gathers what it
 * printed, how it ended and how many calls it made. The child's variables are built from the
 * fault, its two output streams go to files in a side directory, and these are read back only
 * after waitpid has returned. As files take the output, a run can print at length without the
 * parent having to drain a pipe. The directory snapshot is separate, for callers to take before
 * and after a run.
 */
#include "fault/FaultRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace morv::test {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the empty string, the same as an empty file.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> environment(const Fault& fault, const std::string& counts) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // rfind with position 0 matches only at the start, so this drops inherited MORV_ settings
        // and any other preload, which would otherwise change the run.
        if (text.rfind("MORV_", 0) != 0 && text.rfind("LD_PRELOAD=", 0) != 0) env.push_back(text);
    }
    env.push_back("LD_PRELOAD=" MORV_FAIL_CALL_LIB);
    env.push_back("MORV_SKELETON_DIR=" MORV_BINARY_DIR);
    env.push_back("MORV_FAULT_COUNTS=" + counts);
    if (!fault.function.empty()) {
        env.push_back("MORV_FAULT_CALL=" + fault.function);
        env.push_back("MORV_FAULT_NTH=" + std::to_string(fault.nth));
        env.push_back("MORV_FAULT_ERRNO=" + std::to_string(fault.error));
        if (!fault.path.empty()) env.push_back("MORV_FAULT_PATH=" + fault.path);
    }
    return env;
}

}  // namespace

FaultOutcome run_morv(const std::string& dir, const std::vector<std::string>& args, const Fault& fault,
                      long kill_after_us, const std::vector<std::string>& more) {
    // Kept beside the directory: a run's listing of it must not show them.
    const std::string side = dir + ".side";
    fs::create_directories(side);
    const std::string out = side + "/out", err = side + "/err", counts = side + "/counts";
    // Counts from an earlier run in the same directory must not be taken for this one's if it ends
    // before writing any.
    fs::remove(counts);
    std::vector<std::string> words{MORV_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env = environment(fault, counts);
    env.insert(env.end(), more.begin(), more.end());
    // These point into the strings of words and env, so neither vector may change from here until
    // execve.
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out_fd < 0 || err_fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (kill_after_us >= 0) {
        ::usleep(static_cast<useconds_t>(kill_after_us));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    FaultOutcome outcome;
    // A run ended by SIGKILL, signal 9, gives 137.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = read_all(out);
    outcome.err = read_all(err);
    std::istringstream lines(read_all(counts));
    std::string name;
    // Reads pairs such as "open 12" and stops at the first that does not parse; a repeated name
    // keeps its last count.
    for (long count; lines >> name >> count;) outcome.counts[name] = count;
    return outcome;
}

std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Directories are not entered, but the entry with its slash still makes one left behind
        // show up in a comparison.
        if (entry.is_directory()) files[name + "/"] = "";
        else files[name] = read_all(entry.path().string());
    }
    return files;
}

}  // namespace morv::test
