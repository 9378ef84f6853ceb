// A fresh temporary directory in which tests run the real executables:
// files in and out, standard output captured, exit status returned.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morv::test {

struct RunResult {
    int status = -1;
    std::string out;  // standard output
};

class RunDir {
public:
    RunDir();
    ~RunDir();
    RunDir(const RunDir&) = delete;
    RunDir& operator=(const RunDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

    // Writes scrambled skeleton files "transit.gen" and "main.gen" holding
    // the given plain texts, so that a run finds them here first.
    void write_skeletons(const std::string& scanner = "/* scanner */\n",
                         const std::string& main = "/* main */\n") const;

    // Runs a program in this directory; arguments are passed as given
    // (shell-quoted here). Extra environment assignments may precede it.
    RunResult run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& environment = "") const;
    RunResult morv(const std::vector<std::string>& args, const std::string& environment = "") const;
    // Writes the specification as "spec.l" and runs morv on it.
    RunResult morv_on(const std::string& spec, std::vector<std::string> args = {}) const;

private:
    std::string path_;
};

// A fresh RunDir that is the current directory while it lives, for tests
// of stages that write their files into the current directory.
class ScratchDir : public RunDir {
public:
    ScratchDir();
    ~ScratchDir();

private:
    std::string home_;
};

// What to put before a program in RunDir::run so that it runs as a user
// without privileges: nothing when this process is not root, a setpriv
// command to user and group 65534 when it is; none when root cannot be
// dropped here.
std::optional<std::string> unprivileged_prefix();

// The built morv started in a directory without waiting for it: for runs side
// by side, signals, and a limit on the size of the files it writes.
class Child {
public:
    // file_size_limit: bytes (RLIMIT_FSIZE, with SIGXFSZ ignored unless
    // told otherwise, so that a write past it fails with EFBIG); negative
    // for none. The run itself ignores SIGXFSZ as well.
    Child(const RunDir& dir, const std::vector<std::string>& args, long file_size_limit = -1,
          bool ignore_file_size_signal = true);
    // Kills a run that was not waited for.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int pid() const { return pid_; }
    // Waits for the end; status is the exit status, or 128 + the number of
    // the signal that ended it.
    RunResult wait();

private:
    int pid_ = -1;
    int out_ = -1;
    bool waited_ = false;
};

// The scrambled form of a plain text, as the skeleton codec writes it.
std::string scramble(const std::string& plain);

}  // namespace morv::test
