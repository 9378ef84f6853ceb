// The files a run leaves, as a build tool sees them: runs side by side in
// one directory, the private directory of working files, the generated file
// and the data file put in place only by a successful run, links planted
// under the run's file names, and a run ended by a signal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/FifoCopy.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const char* const kGood = "head\n%%\nident [A-Z][A-Z0-9]*\n%%\nIF return \"IF\";\n{ident} return \"ID\";\n%%\nuser\n";
const char* const kUndefined = "%%\n%%\n{nope} return \"N\";\nA return \"A\";\n%%\n";
const char* const kTwoSeparators = "%%\n%%\nA return \"A\";\n";

class FilesLeft : public ::testing::Test {
protected:
    void SetUp() override { dir.write_skeletons(); }

    RunResult morv(const std::string& spec, std::vector<std::string> args = {}) { return dir.morv_on(spec, args); }

    // Every name in the directory but the inputs, sorted.
    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            if (name != "spec.l" && name != "transit.gen" && name != "main.gen") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    RunDir dir;
};

using Names = std::vector<std::string>;

struct LeftCase {
    const char* title;
    const char* spec;
    std::vector<std::string> args;
    int status;
    Names left;
};

class EveryEnd : public FilesLeft, public ::testing::WithParamInterface<LeftCase> {};

// No working file and no private directory stays after any end; -k keeps
// the working files the run wrote, also when an error ends it.
TEST_P(EveryEnd, LeavesOnlyWhatItShould) {
    RunResult r = morv(GetParam().spec, GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.out;
    EXPECT_EQ(left(), GetParam().left);
}

const Names kAllWorkingFiles{"morv.tmp", "regular.tmp", "transit.act", "transit.tab"};

INSTANTIATE_TEST_SUITE_P(
    Runs, EveryEnd,
    ::testing::Values(
        LeftCase{"Success", kGood, {}, 0, {"lexer.c"}}, LeftCase{"DataFile", kGood, {"-h"}, 0, {"dfa0.tbl", "lexer.c"}},
        LeftCase{"ReportedError", kUndefined, {}, 2, {}},
        LeftCase{"ReportedErrorWithDataFile", kUndefined, {"-h"}, 2, {}},
        LeftCase{"ExitOnError", kUndefined, {"-e"}, 2, {}}, LeftCase{"WrongSections", kTwoSeparators, {}, 1, {}},
        LeftCase{"KeepSuccess", kGood, {"-k"}, 0, {"lexer.c", "morv.tmp", "regular.tmp", "transit.act", "transit.tab"}},
        LeftCase{"KeepReportedError", kUndefined, {"-k"}, 2, kAllWorkingFiles},
        LeftCase{"KeepExitOnError", kUndefined, {"-k", "-e"}, 2, {"morv.tmp", "transit.act"}},
        LeftCase{"KeepWrongSections", kTwoSeparators, {"-k"}, 1, {"morv.tmp", "regular.tmp", "transit.act"}}),
    [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.title); });

TEST_F(FilesLeft, UsersFilesNamedLikeWorkingFilesAreNotTouchedWithoutKeep) {
    for (const std::string& name : kAllWorkingFiles) dir.write(name, "mine\n");
    EXPECT_EQ(morv(kGood).status, 0);
    for (const std::string& name : kAllWorkingFiles) EXPECT_EQ(dir.read(name), "mine\n") << name;
    EXPECT_EQ(morv(kGood, {"-k"}).status, 0);
    for (const std::string& name : kAllWorkingFiles) EXPECT_NE(dir.read(name), "mine\n") << name;
}

// A directory the run may not write in has no room for its private
// directory: the message of an uncreatable "morv.tmp".
TEST_F(FilesLeft, ReadOnlyDirectoryEndsTheRunAtTheWorkingFiles) {
    dir.write("spec.l", kGood);
    std::vector<std::string> args{"spec.l"};
    std::string program = MORV_EXE;
    if (::getuid() == 0) {
        // root writes everywhere: the run is made as "nobody" instead.
        if (std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "root, and no setpriv to drop it";
        args = {"--reuid=65534", "--regid=65534", "--clear-groups", MORV_EXE, "spec.l"};
        program = "setpriv";
    }
    ::chmod(dir.path().c_str(), 0555);
    RunResult r = dir.run(program, args);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(r.out, "[MORV] Error: Open file morv.tmp error.\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(left(), Names{});
}

TEST_F(FilesLeft, FailedRunLeavesAnOlderOutputAsItWas) {
    for (const char* name : {"lexer.c", "dfa0.tbl"}) dir.write(name, "older\n");
    EXPECT_EQ(morv(kUndefined, {"-h"}).status, 2);
    EXPECT_EQ(dir.read("lexer.c"), "older\n");
    EXPECT_EQ(dir.read("dfa0.tbl"), "older\n");
    EXPECT_EQ(left(), (Names{"dfa0.tbl", "lexer.c"}));

    EXPECT_EQ(morv(kGood, {"-h"}).status, 0);
    EXPECT_NE(dir.read("lexer.c").find("head\n"), std::string::npos);
    EXPECT_NE(dir.read("dfa0.tbl"), "older\n");
}

// The file keeps the mode it had, or gets the one a newly made file gets.
TEST_F(FilesLeft, ReplacedOutputKeepsItsMode) {
    dir.write("spec.l", kGood);
    EXPECT_EQ(dir.morv({"spec.l", "new.c"}, "umask 027 &&").status, 0);
    struct stat info;
    ASSERT_EQ(::stat(dir.file("new.c").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ::chmod(dir.file("new.c").c_str(), 0604);
    EXPECT_EQ(dir.morv({"spec.l", "new.c"}).status, 0);
    ASSERT_EQ(::stat(dir.file("new.c").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// A link named as the output stays a link; its target gets the new text,
// through a temporary file in the target's own directory.
TEST_F(FilesLeft, OutputThroughALinkReplacesTheTarget) {
    fs::create_directory(dir.file("sub"));
    dir.write("sub/target.c", "older\n");
    fs::create_symlink("sub/target.c", dir.file("out.c"));
    fs::create_symlink("sub/missing.c", dir.file("dangling.c"));

    EXPECT_EQ(morv(kUndefined, {"out.c"}).status, 2);
    EXPECT_EQ(dir.read("sub/target.c"), "older\n");

    EXPECT_EQ(morv(kGood, {"out.c"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("out.c")));
    EXPECT_NE(dir.read("sub/target.c").find("head\n"), std::string::npos);

    EXPECT_EQ(morv(kGood, {"dangling.c"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("dangling.c")));
    EXPECT_NE(dir.read("sub/missing.c").find("head\n"), std::string::npos);

    EXPECT_EQ(left(), (Names{"dangling.c", "out.c", "sub"}));
    std::vector<std::string> in_sub;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.file("sub")))
        in_sub.push_back(entry.path().filename().string());
    std::sort(in_sub.begin(), in_sub.end());
    EXPECT_EQ(in_sub, (Names{"missing.c", "target.c"}));
}

// A FIFO in the run's directory stands for any name that is no regular file.
TEST_F(FilesLeft, OutputThatIsNoRegularFileIsWrittenInPlace) {
    ASSERT_EQ(::mkfifo(dir.file("out.fifo").c_str(), 0600), 0);
    for (const char* spec : {kGood, kUndefined}) {
        dir.write("spec.l", spec);
        RunResult r = dir.run(
            "/bin/sh", {"-c", copying_fifo("out.fifo", "got.c", "'" + std::string(MORV_EXE) + "' spec.l out.fifo")});
        EXPECT_EQ(r.status, spec == kGood ? 0 : 2);
        EXPECT_TRUE(fs::is_fifo(dir.file("out.fifo")));
        if (spec == kGood) {
            EXPECT_NE(dir.read("got.c").find("head\n"), std::string::npos);
        }
    }
    EXPECT_EQ(left(), (Names{"got.c", "out.fifo"}));
}

struct PlantedCase {
    const char* name;
    std::vector<std::string> args;
};

class PlantedLink : public FilesLeft, public ::testing::WithParamInterface<PlantedCase> {};

// A link planted under a name the run writes in the current directory never
// leads the run to the file it points to; kept files and the data file
// replace the link.
TEST_P(PlantedLink, TargetStaysUnchanged) {
    RunDir elsewhere;
    elsewhere.write("victim", "precious\n");
    const std::string name = GetParam().name;
    fs::create_symlink(elsewhere.file("victim"), dir.file(name));
    RunResult r = morv(kGood, GetParam().args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(elsewhere.read("victim"), "precious\n");
    const bool replaced = std::find(GetParam().args.begin(), GetParam().args.end(), name == "dfa0.tbl" ? "-h" : "-k") !=
                          GetParam().args.end();
    EXPECT_EQ(fs::is_symlink(dir.file(name)), !replaced);
}

std::vector<PlantedCase> planted_cases() {
    std::vector<PlantedCase> cases;
    for (const char* name : {"transit.act", "morv.tmp", "transit.tab", "regular.tmp", "dfa0.tbl"})
        for (std::vector<std::string> args : {Names{}, Names{"-k"}, Names{"-h"}, Names{"-k", "-h"}})
            cases.push_back(PlantedCase{name, args});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedLink, ::testing::ValuesIn(planted_cases()),
                         [](const ::testing::TestParamInfo<PlantedCase>& info) {
                             std::string title = info.param.name;
                             for (const std::string& arg : info.param.args) title += arg;
                             for (char& c : title)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return title;
                         });

// Keywords KW<n>A, KW<n>B, ... beside identifiers: a different table for
// every n, and a data file of its own under -s<n> -h.
std::string keyword_spec(int n) {
    std::string spec = "/* spec " + std::to_string(n) + " */\n%%\nident [A-Z][A-Z0-9]*\n%%\n";
    for (int k = 0; k < 20 + n; ++k)
        spec += "KW" + std::to_string(n) + std::string(1, static_cast<char>('A' + k % 26)) + std::to_string(k) +
                " return \"K" + std::to_string(k) + "\";\n";
    return spec + "{ident} return \"ID\";\n%%\n";
}

std::vector<std::string> keyword_args(int n) {
    std::vector<std::string> args{"spec" + std::to_string(n) + ".l", "out" + std::to_string(n) + ".c",
                                  "-s" + std::to_string(n)};
    if (n % 2 == 0) args.push_back("-h");
    return args;
}

// What one run leaves: its messages, the generated file and the data file.
std::string products(const RunDir& dir, int n, const RunResult& r) {
    std::string text = std::to_string(r.status) + "\n" + r.out + dir.read("out" + std::to_string(n) + ".c");
    if (n % 2 == 0) text += dir.read("dfa" + std::to_string(n) + ".tbl");
    return text;
}

// Runs of different specifications at once in one directory give what each
// gives alone, and leave nothing else behind.
TEST_F(FilesLeft, RunsSideBySideGiveWhatEachGivesAlone) {
    constexpr int kRuns = 16;
    std::vector<std::string> alone;
    for (int n = 0; n < kRuns; ++n) {
        dir.write("spec" + std::to_string(n) + ".l", keyword_spec(n));
        RunResult r = dir.morv(keyword_args(n));
        ASSERT_EQ(r.status, 0) << r.out;
        alone.push_back(products(dir, n, r));
    }
    for (int round = 0; round < 5; ++round) {
        for (int n = 0; n < kRuns; ++n) {
            std::remove(dir.file("out" + std::to_string(n) + ".c").c_str());
            std::remove(dir.file("dfa" + std::to_string(n) + ".tbl").c_str());
        }
        std::vector<std::unique_ptr<Child>> runs;
        for (int n = 0; n < kRuns; ++n) runs.push_back(std::make_unique<Child>(dir, keyword_args(n)));
        for (int n = 0; n < kRuns; ++n) {
            RunResult r = runs[static_cast<std::size_t>(n)]->wait();
            EXPECT_EQ(products(dir, n, r), alone[static_cast<std::size_t>(n)]) << "round " << round << " run " << n;
        }
        for (const std::string& name : left())
            EXPECT_TRUE(name.rfind("spec", 0) == 0 || name.rfind("out", 0) == 0 || name.rfind("dfa", 0) == 0)
                << name << " was left behind";
    }
}

// A FIFO as specification holds the run in its first read, with the private
// directory and the temporary output made.
std::string signal_name(int number) {
    for (auto [signal, name] : {std::pair{SIGINT, "SIGINT"},
                                {SIGTERM, "SIGTERM"},
                                {SIGHUP, "SIGHUP"},
                                {SIGUSR1, "SIGUSR1"},
                                {SIGUSR2, "SIGUSR2"},
                                {SIGALRM, "SIGALRM"},
                                {SIGPIPE, "SIGPIPE"}})
        if (signal == number) return name;
    return "Signal" + std::to_string(number);
}

class Interrupted : public FilesLeft, public ::testing::WithParamInterface<int> {};

TEST_P(Interrupted, SignalRemovesTheRunsFilesAndEndsTheRun) {
    ASSERT_EQ(::mkfifo(dir.file("spec.fifo").c_str(), 0600), 0);
    dir.write("out.c", "older\n");
    Child run(dir, {"spec.fifo", "out.c", "-k"});
    int writer = ::open(dir.file("spec.fifo").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "head\n", 5), 5);
    // Wait until both files are there; the bound only keeps a run that
    // ended early from holding the test.
    std::string private_dir;
    bool temporary = false;
    for (int tries = 0; private_dir.empty() || !temporary; ++tries) {
        ASSERT_LT(tries, 30000) << "the run made no private directory and temporary output";
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".morv-", 0) == 0) private_dir = name;
            if (name.rfind(".out.c.", 0) == 0) temporary = true;
        }
        ::usleep(1000);
    }
    struct stat info;
    ASSERT_EQ(::stat(dir.file(private_dir).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    ::kill(run.pid(), GetParam());
    RunResult r = run.wait();
    ::close(writer);
    EXPECT_EQ(r.status, 128 + GetParam());
    EXPECT_EQ(left(), (Names{"out.c", "spec.fifo"}));
    EXPECT_EQ(dir.read("out.c"), "older\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& info) { return signal_name(info.param); });

// A run past the file size limit, with SIGXFSZ at its default action as a
// shell's ulimit leaves it: the write fails and is reported, and the run
// leaves neither its temporary output nor its private directory.
TEST_F(FilesLeft, FileSizeLimitIsAWriteErrorNotASignal) {
    dir.write("spec.l", kGood);
    dir.write("out.c", "older\n");
    Child run(dir, {"spec.l", "out.c"}, 100, false);
    RunResult r = run.wait();
    EXPECT_EQ(r.out.rfind("[MORV] Error: cannot write ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(": File too large\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(left(), Names{"out.c"});
    EXPECT_EQ(dir.read("out.c"), "older\n");
}

}  // namespace
}  // namespace morv::test
