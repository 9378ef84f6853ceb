/*
 * Gives tests a temporary directory of their own, fills it with input files and runs programs
 * inside it. RunDir makes the directory and removes it at the end; its run() goes through a shell
 * and returns once the program is over, and morv() and morv_on() build on it. ScratchDir moves the
 * test process itself into the directory, while Child starts the program without a shell and lets
 * the test act while it runs. Both ways of running hand back a RunResult with the captured
 * standard output and an exit status.
 */
#include "support/RunDir.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "codec/SkeletonReader.h"
#include "support/Messages.h"

namespace morv::test {

namespace {
// Within single quotes the shell treats every character literally except the quote itself, so that
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

RunDir::RunDir() {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char pattern[] = "/tmp/morv-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

RunDir::~RunDir() { std::system(("rm -rf " + quote(path_)).c_str()); }

void RunDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string; exists() tells it from an empty file.
std::string RunDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool RunDir::exists(const std::string& name) const {
    struct stat info;
    return ::stat(file(name).c_str(), &info) == 0;
}

// The working directory belongs to the whole process, so relative paths anywhere in the test
// resolve here until the destructor goes back to home_.
ScratchDir::ScratchDir() {
    char* home = ::getcwd(nullptr, 0);
    if (!home) throw std::runtime_error("getcwd failed");
    home_ = home;
    std::free(home);
    if (::chdir(path().c_str()) != 0) throw std::runtime_error("chdir failed");
}

ScratchDir::~ScratchDir() {
    // Reported and not thrown, since an exception leaving a destructor would end the process.
    if (::chdir(home_.c_str()) != 0) std::perror("chdir back");
}

std::string scramble(const std::string& plain) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(plain.data(), 1, plain.size(), in);
    // The encoder reads from the current position, which is at the end after writing.
    std::rewind(in);
    SkeletonReader().encode_file(in, out);
    std::string bytes = contents(out);
    std::fclose(in);
    std::fclose(out);
    return bytes;
}

void RunDir::write_skeletons(const std::string& scanner, const std::string& main) const {
    write("transit.gen", scramble(scanner));
    write("main.gen", scramble(main));
}

// The environment text goes in unquoted, so the shell splits it into words: it can hold several
// assignments or a command prefix such as that of unprivileged_prefix(). Standard error is not
// captured.
RunResult RunDir::run(const std::string& program, const std::vector<std::string>& args,
                      const std::string& environment) const {
    std::string command = "cd " + quote(path_) + " && " + environment + " " + quote(program);
    for (const std::string& arg : args) command += " " + quote(arg);
    RunResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to end of file before pclose, so a program with much output cannot block on a full
    // pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// An empty prefix means the caller is not root and needs none; no value means it is root but
// setpriv cannot drop the rights here.
std::optional<std::string> unprivileged_prefix() {
    if (::geteuid() != 0) return std::string();
    const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (std::system((prefix + " true >/dev/null 2>&1").c_str()) != 0) return std::nullopt;
    return prefix;
}

RunResult RunDir::morv(const std::vector<std::string>& args, const std::string& environment) const {
    return run(MORV_EXE, args, environment);
}

// Overwrites spec.l on each call and passes it as the first argument, ahead of args.
RunResult RunDir::morv_on(const std::string& spec, std::vector<std::string> args) const {
    write("spec.l", spec);
    args.insert(args.begin(), "spec.l");
    return morv(args);
}

Child::Child(const RunDir& dir, const std::vector<std::string>& args, long file_size_limit,
             bool ignore_file_size_signal) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> words{MORV_EXE};
    words.insert(words.end(), args.begin(), args.end());
    // Points into words, which must not change from here until exec. Both are built before the
    // fork, leaving the child little more than system calls.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(pipe_ends[1], 1);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        if (file_size_limit >= 0) {
            // An ignored signal stays ignored across exec, so a write past the limit then fails
            // with an error; with the default action it kills the program.
            std::signal(SIGXFSZ, ignore_file_size_signal ? SIG_IGN : SIG_DFL);
            struct rlimit limit {
                static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(MORV_EXE, argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    // The parent has closed its write end; otherwise wait() would never see end of file.
    out_ = pipe_ends[0];
}

// A run nobody waited for (a test that failed early) is not left running.
Child::~Child() {
    if (waited_) return;
    ::kill(pid_, SIGKILL);
    // Reaps the killed process and closes the pipe.
    wait();
}

// May be called once, as it closes the pipe and reaps the process. Output is drained first, so the
// child cannot stall on a full pipe.
RunResult Child::wait() {
    RunResult result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
        result.out.append(buffer, static_cast<std::size_t>(n));
    ::close(out_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    // Death by signal is reported as a shell does: SIGKILL, 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace morv::test
