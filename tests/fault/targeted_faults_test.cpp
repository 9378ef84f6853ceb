// One failing call at a chosen place of a run, each a fault that once passed
// as success or lost an older output: read errors, seeks, modes, the
// identity check, EINTR, the outputs put in place together, failed
// removals, -k moves, skeleton lookups; and the directories of runs that
// are gone, which a later run removes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "fault/FaultRun.h"
#include "output/RunOwner.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

std::string calc_spec() {
    std::ifstream in(MORV_SOURCE_DIR "/examples/calc/calc.l", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A directory with the specification and an older file at every output name.
class Planted {
public:
    Planted() {
        dir_.write("spec.l", calc_spec());
        dir_.write("other.l", calc_spec());
        for (const char* name : {"lexer.c", "dfa0.tbl", "h.h", "d.d", "g.dot"})
            dir_.write(name, std::string("older ") + name + "\n");
        ::chmod(dir_.file("lexer.c").c_str(), 0644);
        before_ = contents(dir_.path());
    }
    const std::string& path() const { return dir_.path(); }
    const std::map<std::string, std::string>& before() const { return before_; }
    std::map<std::string, std::string> now() const { return contents(dir_.path()); }

private:
    RunDir dir_;
    std::map<std::string, std::string> before_;
};

struct FaultCase {
    const char* title;
    std::vector<std::string> args;
    Fault fault;
    int status;
    const char* message;  // in standard output or standard error
};

// The case's title in test names, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.title; }

class TargetedFault : public ::testing::TestWithParam<FaultCase> {};

// The run fails with its message and leaves every older output as it was,
// and nothing else.
TEST_P(TargetedFault, FailsWithItsMessageAndLeavesTheOlderFiles) {
    Planted dir;
    const FaultCase& c = GetParam();
    FaultOutcome r = run_morv(dir.path(), c.args, c.fault);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
    EXPECT_EQ(dir.now(), dir.before());
}

const std::vector<std::string> kAll{"spec.l", "-h", "--header-file", "h.h", "--depfile", "d.d", "--graph", "g.dot"};

INSTANTIATE_TEST_SUITE_P(
    Reads, TargetedFault,
    ::testing::Values(FaultCase{"Specification",
                                {"spec.l"},
                                {"read", 1, EIO, "spec.l"},
                                2,
                                "[MORV] Error: file spec.l cannot be read: Input/output error\n"},
                      FaultCase{"ActionFile",
                                {"spec.l"},
                                {"read", 1, EIO, "transit.act"},
                                2,
                                "[MORV] Error: file transit.act cannot be read: Input/output error\n"},
                      FaultCase{"UserCodeFile",
                                {"spec.l"},
                                {"read", 1, EIO, "morv.tmp"},
                                2,
                                "[MORV] Error: file morv.tmp cannot be read: Input/output error\n"},
                      // Only a run that measures the table file (--stats) writes and reads it.
                      FaultCase{"TableFile",
                                {"spec.l", "--stats"},
                                {"read", 1, EIO, "transit.tab"},
                                2,
                                "[MORV] Error: file transit.tab cannot be read: Input/output error\n"},
                      FaultCase{"ScannerSkeleton",
                                {"spec.l"},
                                {"read", 2, EIO, "transit.gen"},
                                2,
                                "[MORV] Error: file transit.gen  cannot be read: Input/output error\n"},
                      FaultCase{"MainSkeleton",
                                {"spec.l"},
                                {"read", 1, EIO, "main.gen"},
                                2,
                                "[MORV] Error: file main.gen cannot be read: Input/output error\n"},
                      FaultCase{"SecondSpecificationOfDiff",
                                {"spec.l", "--diff", "other.l"},
                                {"read", 1, EIO, "other.l"},
                                2,
                                "[MORV] Error: file other.l cannot be read: Input/output error\n"},
                      FaultCase{"SeekOfTheActionFile",
                                {"spec.l"},
                                {"lseek64", 1, EIO, "transit.act"},
                                2,
                                "[MORV] Error: file transit.act cannot be read: Input/output error\n"},
                      FaultCase{"SkeletonLookupForTheDepfile",
                                {"spec.l", "--depfile", "d.d"},
                                {"stat", 1, EIO, "/main.gen"},
                                2,
                                "main.gen cannot be read: Input/output error\n"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.title); });

INSTANTIATE_TEST_SUITE_P(Outputs, TargetedFault,
                         ::testing::Values(FaultCase{"ModeOfTheGeneratedFile",
                                                     {"spec.l"},
                                                     {"fchmod", 1, EIO, ""},
                                                     2,
                                                     "[MORV] Error: Open file lexer.c      error.\n"},
                                           // The data file, the generated file, the header, the depfile and the
                                           // graph are put in place in this order: the last rename fails.
                                           FaultCase{"LastOfFiveRenames",
                                                     kAll,
                                                     {"rename", 1, EIO, ".g.dot."},
                                                     2,
                                                     "[MORV] Error: cannot write g.dot: Input/output error\n"},
                                           FaultCase{"SecondOfFiveRenames",
                                                     kAll,
                                                     {"rename", 1, ENOSPC, ".lexer.c."},
                                                     2,
                                                     "[MORV] Error: cannot write lexer.c: No space left on device\n"},
                                           FaultCase{"SettingTheHeaderAside",
                                                     kAll,
                                                     {"link", 1, EIO, "h.h"},
                                                     2,
                                                     "[MORV] Error: cannot write h.h: Input/output error\n"},
                                           FaultCase{"KeptFileExamined",
                                                     {"spec.l", "-k"},
                                                     {"lstat", 1, EIO, "/morv.tmp"},
                                                     2,
                                                     "[MORV] Error: cannot write morv.tmp: Input/output error\n"}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.title); });

// With the specification named as the output, no failing examination of a
// name lets the run write over it: it is refused, or undecided and refused.
TEST(IdentityCheck, RefusesWhatItCannotDecide) {
    Planted dir;
    const std::vector<std::string> args{"spec.l", "spec.l"};
    const FaultOutcome clean = run_morv(dir.path(), args);
    ASSERT_EQ(clean.status, 1);
    int undecided = 0;
    for (const char* function : {"stat", "lstat", "realpath", "getcwd"}) {
        const long calls = clean.counts.count(function) ? clean.counts.at(function) : 0;
        for (long n = 1; n <= calls; ++n) {
            FaultOutcome r = run_morv(dir.path(), args, Fault{function, n, EIO, ""});
            EXPECT_NE(r.status, 0) << function << " " << n << "\n" << r.out;
            EXPECT_EQ(dir.now(), dir.before()) << function << " " << n;
            undecided += r.out.find("[MORV] Error: cannot tell whether spec.l is ") != std::string::npos;
        }
    }
    EXPECT_GT(undecided, 0);
}

// A read or write that a signal interrupted is made again, not reported.
TEST(Interrupted, ReadsAndWritesAreMadeAgain) {
    Planted clean_dir;
    ASSERT_EQ(run_morv(clean_dir.path(), {"spec.l"}).status, 0);
    const std::string expected = clean_dir.now().at("lexer.c");
    for (const Fault& fault : {Fault{"read", 1, EINTR, "spec.l"}, Fault{"read", 1, EINTR, "transit.act"},
                               Fault{"read", 1, EINTR, "transit.gen"}, Fault{"write", 1, EINTR, ".lexer.c."},
                               Fault{"write", 1, EINTR, "transit.act"}}) {
        Planted dir;
        FaultOutcome r = run_morv(dir.path(), {"spec.l"}, fault);
        EXPECT_EQ(r.status, 0) << fault.function << " " << fault.path << "\n" << r.out;
        EXPECT_EQ(r.out, "") << fault.function << " " << fault.path;
        EXPECT_EQ(dir.now().at("lexer.c"), expected) << fault.function << " " << fault.path;
    }
}

bool holds_private_directory(const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files)
        if (name.rfind(".morv-", 0) == 0) return true;
    return false;
}

// A directory or file the run could not remove is named, and the next run
// removes it.
TEST(FailedRemoval, IsNamedAndTheNextRunRemovesIt) {
    struct Removal {
        Fault fault;
        std::vector<std::string> args;
        bool left;  // something stays, and a line names it
    };
    for (const Removal& removal : {Removal{{"rmdir", 1, EIO, ""}, {"spec.l", "-h"}, true},
                                   Removal{{"remove", 1, EACCES, "transit.tab"}, {"spec.l", "--stats"}, false},
                                   Removal{{"unlink", 1, EIO, "standard-output"}, {"spec.l", "--output", "-"}, true}}) {
        Planted dir;
        const Fault& fault = removal.fault;
        FaultOutcome r = run_morv(dir.path(), removal.args, fault);
        const std::string messages = r.out + r.err;
        EXPECT_NE(messages.find("[MORV] Error deleting temporary files\n"), std::string::npos) << messages;
        EXPECT_EQ(messages.find("[MORV] Left behind: ") != std::string::npos, removal.left) << messages;
        FaultOutcome next = run_morv(dir.path(), {"spec.l", "-h"});
        EXPECT_EQ(next.status, 0) << next.out;
        const std::map<std::string, std::string> after = dir.now();
        EXPECT_FALSE(holds_private_directory(after)) << fault.function << " " << fault.path;
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(dir.before().count(name)) << name << " left after " << fault.function << " " << fault.path;
    }
}

// A process id that no process has any more.
long dead_pid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void plant_directory(const std::string& dir, const std::string& name, const std::string* record) {
    fs::create_directory(dir + "/" + name);
    std::ofstream(dir + "/" + name + "/morv.tmp") << "working file\n";
    if (record) std::ofstream(dir + "/" + name + "/" + kOwnerFile) << *record;
}

// The directories of runs that are gone go, with the temporary files their
// record names; those of runs still going, here or on another host, stay.
TEST(StaleDirectories, TheNextRunRemovesThoseOfRunsThatAreGone) {
    Planted dir;
    const RunOwner self = this_run();
    RunOwner dead = self;
    dead.pid = dead_pid();
    dead.start = 1;
    std::string dead_record = owner_text(dead) + "file .lexer.c.Gone01\n";
    RunOwner live = self;  // this test's own process
    RunOwner remote = self;
    remote.host = "another-host";
    remote.pid = 1;
    const std::string live_record = owner_text(live), remote_record = owner_text(remote);
    RunOwner unrecorded = self;
    unrecorded.pid = dead_pid();
    plant_directory(dir.path(), ".morv-dead01", &dead_record);
    std::ofstream(dir.path() + "/.lexer.c.Gone01") << "a killed run's temporary file\n";
    plant_directory(dir.path(), ".morv-live01", &live_record);
    plant_directory(dir.path(), ".morv-remote", &remote_record);
    plant_directory(dir.path(), directory_name(unrecorded), nullptr);
    FaultOutcome r = run_morv(dir.path(), {"spec.l", "-m"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Removed .morv-dead01, left by a run that is gone\n"), std::string::npos) << r.out;
    const std::map<std::string, std::string> after = dir.now();
    EXPECT_FALSE(after.count(".morv-dead01/"));
    EXPECT_FALSE(after.count(".lexer.c.Gone01"));
    EXPECT_FALSE(after.count(directory_name(unrecorded) + "/"));
    EXPECT_TRUE(after.count(".morv-live01/"));
    EXPECT_TRUE(after.count(".morv-remote/"));
}

}  // namespace
}  // namespace morv::test
