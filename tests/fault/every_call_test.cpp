// Every function through which a run reaches the file system, failed once at
// a sample of its calls (the first two, the last two and two between) with
// each of EIO, ENOSPC, EINTR and EACCES, in seven setups; then SIGKILL at
// random moments. A run that ends with 0 leaves every output as a clean run
// does and nothing else; one that fails leaves every older output as it was
// and prints why; what a failed removal leaves is named and the next run
// removes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "fault/FaultRun.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// The functions the sweep fails; each one that no clean run of the setups
// calls fails the test, as its failure would then go untested.
const char* const kFailed[] = {"open",    "read",    "write",    "close",  "lseek64", "fstat", "stat",
                               "lstat",   "rename",  "link",     "unlink", "remove",  "rmdir", "mkdir",
                               "fchmod",  "getc",    "fread",    "fwrite", "fflush",  "fseek", "fopencookie",
                               "opendir", "readdir", "realpath", "fsync",  "getcwd",  "fclose"};
const int kErrors[] = {EIO, ENOSPC, EINTR, EACCES};
constexpr long kSamples = 6;
constexpr int kKills = 12;  // per setup; MORV_TEST_KILLS sets another number

int kills() {
    const char* chosen = std::getenv("MORV_TEST_KILLS");
    return chosen ? std::atoi(chosen) : kKills;
}

std::string calc_spec() {
    std::ifstream in(MORV_SOURCE_DIR "/examples/calc/calc.l", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* const kOutputs[] = {"lexer.c", "dfa0.tbl", "h.h", "d.d", "g.dot", "direct.c"};

void plant(const RunDir& dir) {
    dir.write("spec.l", calc_spec());
    for (const char* name : kOutputs) dir.write(name, std::string("older ") + name + "\n");
}

struct RunSetup {
    const char* title;
    std::vector<std::string> args;
    bool standard_output = false;
    std::vector<std::string> environment;
};

const RunSetup kSetups[] = {
    {"default", {"spec.l"}, false, {}},
    {"data file", {"spec.l", "-h"}, false, {}},
    {"build files", {"spec.l", "--header-file", "h.h", "--depfile", "d.d", "--graph", "g.dot"}, false, {}},
    {"standard output", {"spec.l", "--output", "-"}, true, {}},
    {"direct", {"spec.l", "direct.c", "--direct"}, false, {}},
    {"-k", {"spec.l", "-k"}, false, {}},
    {"all outputs, MORV_FSYNC=1",
     {"spec.l", "-h", "--header-file", "h.h", "--depfile", "d.d", "--graph", "g.dot"},
     false,
     {"MORV_FSYNC=1"}},
};

std::vector<long> sampled(long calls) {
    std::vector<long> ns;
    for (long n : {1L, 2L, calls / 3, 2 * calls / 3, calls - 1, calls})
        if (n >= 1 && n <= calls && std::find(ns.begin(), ns.end(), n) == ns.end()) ns.push_back(n);
    if (static_cast<long>(ns.size()) > kSamples) ns.resize(kSamples);
    return ns;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::map<std::string, std::string> without_spec(std::map<std::string, std::string> files) {
    files.erase("spec.l");
    return files;
}

// Under -k a run that fails keeps the working files it wrote, as one that
// succeeds does: they are no older outputs.
std::map<std::string, std::string> without_kept(const RunSetup& setup, std::map<std::string, std::string> files) {
    if (std::find(setup.args.begin(), setup.args.end(), "-k") == setup.args.end()) return files;
    for (const char* name : {"morv.tmp", "transit.act", "transit.tab", "regular.tmp"}) files.erase(name);
    return files;
}

struct Tally {
    long runs = 0, succeeded = 0, failed = 0, named_leftovers = 0;
};

// A read or write that a signal interrupted is made again: the run succeeds.
bool retried(const Fault& fault) {
    return fault.error == EINTR && (fault.function == "read" || fault.function == "write");
}

// Checks one faulty run against the clean one; then a clean run after it
// must leave the clean result and nothing else.
void check_run(const RunSetup& setup, const Fault& fault, const FaultOutcome& clean,
               const std::map<std::string, std::string>& clean_files, Tally& tally) {
    RunDir dir;
    plant(dir);
    const std::map<std::string, std::string> before = contents(dir.path());
    const FaultOutcome r = run_morv(dir.path(), setup.args, fault, -1, setup.environment);
    const std::string messages = setup.standard_output ? r.err : r.out + r.err;
    const std::string what = std::string(setup.title) + ": " + fault.function + " call " + std::to_string(fault.nth) +
                             " fails with " + std::strerror(fault.error) + "\n" + messages;
    const bool left = has(messages, "[MORV] Left behind: ");
    const std::map<std::string, std::string> all = contents(dir.path());
    const std::map<std::string, std::string> after = without_kept(setup, all);
    ++tally.runs;
    tally.named_leftovers += left;
    if (retried(fault)) {
        EXPECT_EQ(r.status, 0) << what;
    }
    if (r.status == 0) {
        ++tally.succeeded;
        if (setup.standard_output) {
            EXPECT_EQ(r.out, clean.out) << what;
        }
        if (left || has(messages, "Error deleting temporary files")) {
            for (const auto& [name, bytes] : clean_files) {
                if (name == "spec.l") continue;
                EXPECT_EQ(all.count(name) ? all.at(name) : "-", bytes) << name << what;
            }
        } else {
            EXPECT_EQ(all, clean_files) << what;
        }
    } else {
        ++tally.failed;
        EXPECT_NE(messages, "") << what;
        // Once its copy has begun, standard output cannot be taken back.
        if (setup.standard_output && !has(messages, " standard output")) {
            EXPECT_EQ(r.out, "") << what;
        }
        if (left) {
            for (const auto& [name, bytes] : before)
                EXPECT_EQ(after.count(name) ? after.at(name) : "-", bytes) << name << what;
        } else {
            EXPECT_EQ(after, before) << what;
        }
    }
    const FaultOutcome next = run_morv(dir.path(), setup.args, Fault(), -1, setup.environment);
    EXPECT_EQ(next.status, 0) << what << next.out << next.err;
    EXPECT_EQ(without_spec(contents(dir.path())), without_spec(clean_files)) << "after the next run: " << what;
}

// Each function the sweep fails is called by a clean run of some setup.
TEST(EveryCall, CleanRunsCallEveryFunctionThatIsFailed) {
    std::map<std::string, long> called;
    for (const RunSetup& setup : kSetups) {
        RunDir dir;
        plant(dir);
        const FaultOutcome clean = run_morv(dir.path(), setup.args, Fault(), -1, setup.environment);
        ASSERT_EQ(clean.status, 0) << setup.title << clean.out << clean.err;
        for (const auto& [function, count] : clean.counts) called[function] += count;
    }
    for (const char* function : kFailed) EXPECT_TRUE(called.count(function)) << "no clean run calls " << function;
}

// The setup's title in test names, not its bytes.
void PrintTo(const RunSetup& setup, std::ostream* out) { *out << setup.title; }

class EverySetup : public ::testing::TestWithParam<RunSetup> {};

TEST_P(EverySetup, CallFailedOnceLosesNoOlderOutputAndPassesNoFailureAsSuccess) {
    const RunSetup& setup = GetParam();
    const auto start = std::chrono::steady_clock::now();
    RunDir dir;
    plant(dir);
    const FaultOutcome clean = run_morv(dir.path(), setup.args, Fault(), -1, setup.environment);
    ASSERT_EQ(clean.status, 0) << setup.title << clean.out << clean.err;
    const std::map<std::string, std::string> clean_files = contents(dir.path());
    long runs = 0;
    for (int error : kErrors) {
        Tally tally;
        for (const char* function : kFailed) {
            const long calls = clean.counts.count(function) ? clean.counts.at(function) : 0;
            for (long n : sampled(calls)) check_run(setup, Fault{function, n, error, ""}, clean, clean_files, tally);
        }
        std::printf("fault sweep, %s, %s: %ld runs, %ld ended with 0, %ld failed, %ld named what they left\n",
                    setup.title, std::strerror(error), tally.runs, tally.succeeded, tally.failed,
                    tally.named_leftovers);
        runs += tally.runs;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("fault sweep, %s: %ld runs in %.1f s\n", setup.title, runs, seconds);
}

INSTANTIATE_TEST_SUITE_P(Setups, EverySetup, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<RunSetup>& info) {
                             std::string title;
                             for (const char* c = info.param.title; *c; ++c)
                                 title += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return title;
                         });

// SIGKILL at random moments of a run: each output is the older file or the
// whole new one, and the next run leaves no directory or file behind.
TEST(EveryCall, KilledRunsLeaveEachOutputOldOrNewAndTheNextRunCleansUp) {
    // MORV_TEST_KILL_SEED chooses other moments.
    const char* seed = std::getenv("MORV_TEST_KILL_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::atol(seed)) : 2027u);
    for (const RunSetup& setup : {kSetups[0], kSetups[2], kSetups[6]}) {
        RunDir dir;
        plant(dir);
        const auto start = std::chrono::steady_clock::now();
        const FaultOutcome clean = run_morv(dir.path(), setup.args, Fault(), -1, setup.environment);
        const long micros = static_cast<long>(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ASSERT_EQ(clean.status, 0);
        const std::map<std::string, std::string> clean_files = contents(dir.path());
        for (int kill = 0; kill < kills(); ++kill) {
            RunDir killed;
            plant(killed);
            const std::map<std::string, std::string> before = contents(killed.path());
            const long at = std::uniform_int_distribution<long>(0, micros)(random);
            run_morv(killed.path(), setup.args, Fault(), at, setup.environment);
            const std::map<std::string, std::string> after = contents(killed.path());
            for (const char* name : kOutputs) {
                const std::string now = after.count(name) ? after.at(name) : "-";
                EXPECT_TRUE(now == before.at(name) || (clean_files.count(name) && now == clean_files.at(name)))
                    << setup.title << ": " << name << " after SIGKILL at " << at << " us";
            }
            const FaultOutcome next = run_morv(killed.path(), setup.args, Fault(), -1, setup.environment);
            EXPECT_EQ(next.status, 0);
            EXPECT_EQ(without_spec(contents(killed.path())), without_spec(clean_files))
                << setup.title << ": after SIGKILL at " << at << " us and the next run";
        }
    }
}

}  // namespace
}  // namespace morv::test
