// libFuzzer entry point: one whole generation per input, in a private
// temporary directory. Besides the sanitizers it checks what every run must
// give: an exit status of 0, 1 or 2, and after a clean run the generated
// file present and the temporary files gone (unless -k), and a second run
// of the same case in the same process giving the same status, messages
// and generated file.
//
// MORV_FUZZ_DUMP=dir writes each case's specification ("spec.l") and
// command line ("cmdline.txt") into dir and shows the run's messages,
// which turns a crash input into a reproducer for the morv executable.
// MORV_FUZZ_ALIASES=1 lets output names be other spellings of the run's own
// files ("./morv.tmp"); a run that copies a file into itself never ends and
// fills the disk, so use it with a small -timeout.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "SpecGenerator.h"
#include "driver/Run.h"

namespace fs = std::filesystem;
using morv::fuzz::FuzzCase;

namespace {

const char* const kSpecFile = "spec.l";

struct Session {
    fs::path start_dir;  // current while libFuzzer is in charge
    fs::path run_dir;    // current while a case runs
    const char* dump_dir = nullptr;
    bool alias_names = false;
};

Session& session() {
    static Session instance;
    return instance;
}

// What one run gave; two runs of one case must give the same.
struct Outcome {
    int status = 0;
    std::string messages;
    std::string output;
};

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void dump(const FuzzCase& fuzz_case, const char* dir) {
    write_bytes(fs::path(dir) / kSpecFile, fuzz_case.specification);
    std::string line = "morv";
    for (const std::string& arg : fuzz_case.args) line += " '" + arg + "'";
    write_bytes(fs::path(dir) / "cmdline.txt", line + "\n");
}

void clear_run_dir() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(session().run_dir, error)) fs::remove_all(entry.path(), error);
}

std::string platform_name(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

bool is_temporary(const std::string& name) {
    return name == "transit.tab" || name == "transit.act" || name == "morv.tmp";
}

// As the command line reads it: a second argument without a dash.
std::string output_file(const FuzzCase& fuzz_case) {
    const std::vector<std::string>& args = fuzz_case.args;
    const bool named = args.size() >= 2 && !args[1].empty() && args[1][0] != '-';
    return platform_name(named ? args[1] : "lexer.c");
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

void check_outcome(const FuzzCase& fuzz_case, int status) {
    if (status < 0 || status > 2) fail("exit status", std::to_string(status));
    if (status != 0) return;
    const std::string output = output_file(fuzz_case);
    if (!fs::exists(output)) fail("clean run without the generated file", output);
    if (fuzz_case.keeps_temporaries || is_temporary(output)) return;
    for (const char* name : {"transit.tab", "transit.act", "morv.tmp"})
        if (fs::exists(name)) fail("clean run left behind", name);
}

Outcome run_once(const FuzzCase& fuzz_case) {
    clear_run_dir();
    write_bytes(kSpecFile, fuzz_case.specification);
    std::vector<std::string> storage = {"morv"};
    storage.insert(storage.end(), fuzz_case.args.begin(), fuzz_case.args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const fs::path messages_path = session().run_dir.string() + ".messages";
    std::FILE* messages = std::fopen(messages_path.c_str(), "w+");
    if (!messages) fail("cannot open", messages_path.string());
    Outcome outcome;
    outcome.status = morv::run_with(static_cast<int>(storage.size()), argv.data(), messages);
    std::fclose(messages);
    outcome.messages = read_bytes(messages_path);
    check_outcome(fuzz_case, outcome.status);
    const std::string output = output_file(fuzz_case);
    if (!output.empty() && fs::is_regular_file(output)) outcome.output = read_bytes(output);
    return outcome;
}

// The scratch folders are named morv-fuzz-PID-XXXXXX. A job that ends by a
// timeout, a crash or out of memory leaves through _Exit and cannot remove
// its own, so every start and every clean exit removes those whose process
// is gone.
const char* const kScratchPrefix = "morv-fuzz-";

void remove_orphaned_scratch() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/tmp", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0) continue;
        const long pid = std::atol(name.c_str() + std::strlen(kScratchPrefix));
        if (pid <= 0 || pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        fs::remove_all(entry.path(), error);
    }
}

// libFuzzer reads its arguments after this entry point. A case runs in the
// scratch folder, and a crash writes its input while the case is current,
// so every path argument but the program name (which fork mode starts its
// jobs by, from the directory it was started in) is made absolute.
const char* const kPathFlags[] = {
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=",        "-merge_control_file=", "-features_dir=",
    "-data_flow_trace=", "-focus_function_file=", "-seed_inputs=@"};

char* absolute_copy(const std::string& prefix, const std::string& path) {
    std::string whole = prefix + (path.empty() ? path : fs::absolute(path).string());
    // An artifact prefix names a folder by its trailing slash; keep it.
    if (!path.empty() && path.back() == '/' && whole.back() != '/') whole += '/';
    return strdup(whole.c_str());
}

void make_paths_absolute(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.empty()) continue;
        if (arg[0] != '-') {
            argv[i] = absolute_copy("", arg);
            continue;
        }
        for (const char* flag : kPathFlags)
            if (arg.rfind(flag, 0) == 0) argv[i] = absolute_copy(flag, arg.substr(std::strlen(flag)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    make_paths_absolute(*argc, *argv);
    remove_orphaned_scratch();
    std::string pattern = "/tmp/" + std::string(kScratchPrefix) + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    Session& s = session();
    s.start_dir = fs::current_path();
    s.run_dir = pattern;
    s.dump_dir = std::getenv("MORV_FUZZ_DUMP");
    s.alias_names = std::getenv("MORV_FUZZ_ALIASES") != nullptr;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(session().run_dir, error);
        fs::remove(session().run_dir.string() + ".messages", error);
        remove_orphaned_scratch();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    morv::fuzz::SpecGenerator generator(data, size, session().alias_names);
    const FuzzCase fuzz_case = generator.generate(kSpecFile);
    if (session().dump_dir) dump(fuzz_case, session().dump_dir);
    fs::current_path(session().run_dir);

    // A second run in the same process must not see anything of the first.
    const Outcome first = run_once(fuzz_case);
    if (session().dump_dir) std::fwrite(first.messages.data(), 1, first.messages.size(), stdout);
    const Outcome second = run_once(fuzz_case);
    if (second.status != first.status) fail("second run: other exit status", std::to_string(second.status));
    if (second.messages != first.messages) fail("second run: other messages", "");
    if (second.output != first.output) fail("second run: other generated file", "");
    fs::current_path(session().start_dir);
    return 0;
}
