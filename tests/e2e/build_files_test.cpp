// The files for a build system beside the generated scanner: the header of
// --header-file, used from C and C++, and the dependency file of --depfile.
// Both are written only by a run that succeeds, and replace the old file
// whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"
#include "support/FifoCopy.h"

namespace morv::test {
namespace {

const char* const kCallerC = R"c(#include "scan.h"
#include "scan.h"
int main(void)
{
    char *value;
    if (init_lexer3(stdin) != 0) return 1;
    while ((value = lexer3()) != 0) printf("%s %s %d:%d\n", value, transit3, morv_line3(), morv_column3());
    return 0;
}
)c";

const char* const kCallerCpp = R"c(#include <cstdio>
#include "scan.h"
int main()
{
    if (init_lexer3(stdin) != 0) return 1;
    while (char *value = lexer3()) std::printf("%s %s %d:%d\n", value, transit3, morv_line3(), morv_column3());
    return 0;
}
)c";

const char* const kListing = "IF if 1:1\nID X 2:3\n";

TEST(HeaderFile, DeclaresTheScannerToCAndCpp) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kWords, "-s3 -n --header-file scan.h").status, 0);
    ASSERT_EQ(scanner.shell("cc -std=c99 -c lexer.c").status, 0);
    scanner.dir().write("caller.c", kCallerC);
    scanner.dir().write("caller.cpp", kCallerCpp);
    scanner.dir().write("input.txt", "if\n  X\n");
    Outcome c = scanner.shell("cc -std=c99 -Wall -Wextra -pedantic -Werror -o from_c caller.c lexer.o");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(scanner.shell("./from_c < input.txt").out, kListing);
    Outcome cpp = scanner.shell("g++ -std=c++17 -Wall -Wextra -pedantic -Werror -o from_cpp caller.cpp lexer.o");
    ASSERT_EQ(cpp.status, 0) << cpp.err;
    EXPECT_EQ(scanner.shell("./from_cpp < input.txt").out, kListing);
}

// The generated file may include its own header in its header section, and
// compiled as C++ it still gives the names C linkage.
TEST(HeaderFile, GeneratedFileCanIncludeIt) {
    GeneratedScanner scanner;
    std::string spec = std::string("#include \"scan.h\"\n") + kWords;
    ASSERT_EQ(scanner.generate(spec, "-s3 -n --header-file scan.h").status, 0);
    Outcome compiled = scanner.compile("lexer.c", "-c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    scanner.dir().write("caller.c", kCallerC);
    scanner.dir().write("input.txt", "if\n  X\n");
    Outcome cpp = scanner.shell("g++ -x c++ -std=c++17 -c lexer.c -o lexer.o && cc -o from_c caller.c lexer.o");
    ASSERT_EQ(cpp.status, 0) << cpp.err;
    EXPECT_EQ(scanner.shell("./from_c < input.txt").out, kListing);
}

TEST(HeaderFile, GuardIsNamedAfterTheFile) {
    struct Case {
        const char* name;
        const char* guard;
    };
    for (const Case& c :
         {Case{"lexer.h", "LEXER_H"}, Case{"sub/my-scan.hpp", "MY_SCAN_HPP"}, Case{"9lives.h", "MORV_9LIVES_H"}}) {
        GeneratedScanner scanner;
        scanner.shell("mkdir sub");
        ASSERT_EQ(scanner.generate(kWords, std::string("--header-file ") + c.name).status, 0) << c.name;
        std::string header = scanner.dir().read(c.name);
        EXPECT_NE(header.find(std::string("#ifndef ") + c.guard + "\n#define " + c.guard + "\n"), std::string::npos)
            << header;
    }
}

TEST(DepFile, NamesTheOutputTheSpecificationAndTheSkeletonsRead) {
    struct Case {
        const char* options;
        bool own_skeletons;  // skeleton files in the run's own directory
        const char* target;
        bool main_read;
    };
    const std::vector<Case> cases = {
        {"", false, "lexer.c", true},
        {"-n", false, "lexer.c", false},
        {"'my $out#.c'", false, "my\\ $$out\\#.c", true},
        {"", true, "lexer.c", true},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        if (c.own_skeletons) scanner.dir().write_skeletons();
        const std::string skeletons = c.own_skeletons ? scanner.dir().path() : std::string(MORV_BINARY_DIR);
        std::string expected = std::string(c.target) + ": spec.l " + skeletons + "/transit.gen";
        if (c.main_read) expected += " " + skeletons + "/main.gen";
        ASSERT_EQ(scanner.generate(kWords, std::string(c.options) + " --depfile deps.d").status, 0) << c.options;
        EXPECT_EQ(scanner.dir().read("deps.d"), expected + "\n") << c.options;
    }
}

// A failed run leaves an older header and dependency file as they were.
TEST(BuildFiles, FailedRunLeavesOldFilesUntouched) {
    struct Case {
        const char* spec;
        int status;
    };
    for (const Case& c : {Case{"%%\n%%\n{nothing} return 1;\n%%\n", 2}, Case{"%%\n%%\n", 1}}) {
        GeneratedScanner scanner;
        scanner.dir().write("scan.h", "old header\n");
        scanner.dir().write("deps.d", "old deps\n");
        EXPECT_EQ(scanner.generate(c.spec, "--header-file scan.h --depfile deps.d").status, c.status) << c.spec;
        EXPECT_EQ(scanner.dir().read("scan.h"), "old header\n");
        EXPECT_EQ(scanner.dir().read("deps.d"), "old deps\n");
        EXPECT_EQ(scanner.shell("ls -A | grep '^\\.scan\\|^\\.deps'").out, "");
    }
}

// Through a link the link stays and its target is replaced; a new file gets
// the mode that the umask leaves; a file that is no regular file (here
// standard output) is written in place.
TEST(BuildFiles, WrittenLikeTheOutput) {
    GeneratedScanner scanner;
    scanner.shell("mkdir real && echo old > real/scan.h && ln -s real/scan.h scan.h");
    ASSERT_EQ(scanner.generate(kWords, "--header-file scan.h --depfile deps.d").status, 0);
    EXPECT_EQ(scanner.shell("test -L scan.h && echo link").out, "link\n");
    EXPECT_NE(scanner.dir().read("real/scan.h").find("#ifndef SCAN_H"), std::string::npos);
    EXPECT_EQ(scanner.shell("ls -A real").out, "scan.h\n");
    struct stat info;
    ASSERT_EQ(::stat(scanner.dir().file("deps.d").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);  // the tests run under umask 022

    // A FIFO is written in place: its reader gets the header.
    scanner.shell("mkfifo scan.fifo");
    Outcome to_fifo = scanner.shell(
        copying_fifo("scan.fifo", "got.h", "'" + std::string(MORV_EXE) + "' spec.l --header-file scan.fifo"));
    EXPECT_EQ(to_fifo.status, 0);
    EXPECT_NE(scanner.dir().read("got.h").find("#ifndef SCAN_FIFO\n"), std::string::npos);
}

}  // namespace
}  // namespace morv::test

namespace morv::test {
namespace {

// A header or dependency file named like a file that the run reads or writes
// in another role would destroy it: the run is refused before it writes.
TEST(BuildFiles, NameOfAnotherFileOfTheRunIsRefused) {
    struct Case {
        const char* options;
        const char* message;
    };
    const Case cases[] = {
        {"--header-file spec.l", "[MORV] Error: Output file spec.l would overwrite spec.l\n"},
        {"--depfile ./lexer.c", "[MORV] Error: Output file ./lexer.c would overwrite lexer.c     \n"},
        {"out.c --header-file x.h --depfile sub/../x.h", "[MORV] Error: Output file sub/../x.h would overwrite x.h\n"},
        {"--header-file morv.tmp", "[MORV] Error: Output file morv.tmp would overwrite morv.tmp\n"},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        scanner.shell("mkdir sub");
        Outcome r = scanner.generate(kWords, c.options);
        EXPECT_EQ(r.out, c.message) << c.options;
        EXPECT_EQ(r.status, 1) << c.options;
        EXPECT_EQ(scanner.dir().read("spec.l"), kWords) << c.options;
        EXPECT_EQ(scanner.shell("ls | grep -v '^spec.l$\\|^sub$'").out, "") << c.options;
    }
}

}  // namespace
}  // namespace morv::test

namespace morv::test {
namespace {

// No output over an input, wherever the input is and however the output is
// spelt: the skeleton files where the run finds them, the --try input, the
// graph, and standard output under --output -; compared by identity, so
// links and hard links lead to the same refusal. Nothing is written.
TEST(NoOverwrite, NoOutputOverAnyInputOfTheRun) {
    struct Case {
        const char* command;  // after "morv spec.l"
        const char* message;  // "DIR" stands for the run's directory
    };
    const Case cases[] = {
        {"sk/transit.gen", "[MORV] Error: Output file sk/transit.gen would overwrite DIR/sk/transit.gen\n"},
        {"--header-file sk/main.gen", "[MORV] Error: Output file sk/main.gen would overwrite DIR/sk/main.gen\n"},
        {"--graph spec.l", "[MORV] Error: Output file spec.l would overwrite spec.l\n"},
        {"--graph hard.dot", "[MORV] Error: Output file hard.dot would overwrite spec.l\n"},
        {"--depfile link.d", "[MORV] Error: Output file link.d would overwrite spec.l\n"},
        {"in.txt --try in.txt", "[MORV] Error: Output file in.txt would overwrite in.txt\n"},
        {"--header-file x.h --graph ./x.h", "[MORV] Error: Output file ./x.h would overwrite x.h\n"},
        {"--output - >> spec.l", "[MORV] Error: Output file /dev/stdout would overwrite spec.l\n"},
    };
    for (const Case& c : cases) {
        GeneratedScanner scanner;
        scanner.shell("mkdir sk && cp '" + std::string(MORV_BINARY_DIR) + "/transit.gen' '" +
                      std::string(MORV_BINARY_DIR) + "/main.gen' sk/");
        scanner.dir().write("spec.l", kWords);
        scanner.dir().write("in.txt", "IF\n");
        scanner.shell("ln spec.l hard.dot && ln -s spec.l link.d");
        const std::string skeletons = scanner.shell("cat sk/transit.gen sk/main.gen").out;
        Outcome r = scanner.shell("MORV_SKELETON_DIR=$PWD/sk '" + std::string(MORV_EXE) + "' spec.l " + c.command);
        std::string message = c.message;
        const std::size_t dir = message.find("DIR");
        if (dir != std::string::npos) message.replace(dir, 3, scanner.dir().path());
        EXPECT_EQ(r.out + r.err, message) << c.command;
        EXPECT_EQ(r.status, 1) << c.command;
        EXPECT_EQ(scanner.dir().read("spec.l"), kWords) << c.command;
        EXPECT_EQ(scanner.dir().read("in.txt"), "IF\n") << c.command;
        EXPECT_EQ(scanner.shell("cat sk/transit.gen sk/main.gen").out, skeletons) << c.command;
        EXPECT_EQ(scanner.shell("ls -A | grep -vx -e .stderr -e spec.l -e in.txt -e sk -e hard.dot -e link.d").out,
                  "")
            << c.command;
    }
}

// Names that Make reads specially (blank, "#", "$", ":", "%" in a target,
// a backslash before a blank) are escaped so that GNU Make and Ninja both
// read the dependency file back with the right names.
TEST(DepFile, MakeAndNinjaReadTheNamesBack) {
    GeneratedScanner scanner;
    if (scanner.shell("command -v make && command -v ninja").status != 0) GTEST_SKIP() << "make or ninja missing";
    const std::string spec = "s p:e#c$i%a!l\\ x.l";  // the file's name, as it is
    const std::string output = "o:u t#%$.c";
    scanner.dir().write(spec, kWords);
    scanner.dir().write_skeletons();
    const std::string morv = "'" + std::string(MORV_EXE) + "'";
    ASSERT_EQ(scanner.shell(morv + " '" + spec + "' '" + output + "' --depfile dep.d").status, 0);

    // GNU Make: up to date as long as the output is the newest, rebuilt once
    // the specification is newer.
    scanner.dir().write("Makefile", "include dep.d\n" + std::string("o\\:u\\ t\\#\\%$$.c:\n\t@echo REBUILD\n"));
    Outcome fresh = scanner.shell("make -s 'o:u t#%$.c'");
    EXPECT_EQ(fresh.out, "");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    scanner.shell("touch -d '-1 hour' '" + output + "'");
    EXPECT_EQ(scanner.shell("make -s 'o:u t#%$.c'").out, "REBUILD\n");

    // Ninja: the prerequisites it records from the file.
    std::string ninja_spec = spec;  // "$" is "$$" in build.ninja
    ninja_spec.replace(ninja_spec.find('$'), 1, "$$");
    scanner.dir().write("build.ninja", "rule gen\n  command = " + morv + " '" + ninja_spec +
                                           "' out.c --depfile dep.d\n  depfile = dep.d\n  deps = gcc\n"
                                           "build out.c: gen\n");
    Outcome built = scanner.shell("ninja");
    ASSERT_EQ(built.status, 0) << built.out;
    EXPECT_EQ(scanner.shell("ninja -t deps out.c | sed -n '2,$p'").out,
              "    " + spec + "\n    " + scanner.dir().path() + "/transit.gen\n    " + scanner.dir().path() +
                  "/main.gen\n\n");
}

// No Make line can hold a line feed: such a name is refused before the run
// writes anything.
TEST(DepFile, NameWithALineFeedIsRefused) {
    GeneratedScanner scanner;
    scanner.dir().write("spec.l", kWords);
    Outcome r = scanner.shell("'" + std::string(MORV_EXE) + "' spec.l 'a\nb.c' --depfile dep.d");
    EXPECT_EQ(r.out, "[MORV] Error: --depfile cannot name a\nb.c: the name holds a line feed\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(scanner.shell("ls -A | grep -vx -e .stderr -e spec.l").out, "");
}

}  // namespace
}  // namespace morv::test
