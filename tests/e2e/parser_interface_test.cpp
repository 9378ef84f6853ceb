// The scanner as a parser uses it, compiled and run: token codes
// (--token-codes), the token at hand in actions and after the call, the end
// of the input told from a read error, the unexpected-byte and location
// hooks, input from memory with and without a copy, instances (--reentrant)
// interleaved and on two threads under ThreadSanitizer, no leaks under
// AddressSanitizer, and the generated text free of warnings (--warning-free)
// in every mode with gcc, clang, g++ and clang++; every mode also with the
// scanner of direct code (--direct).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/BundledExample.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// One specification for every mode: CODE gives the token code under
// --token-codes and a text otherwise. The header of --header-file gives the
// actions TRANSIT_LENGTH without any extern line.
const char* const kParserSpec = R"spec(#include <stdio.h>
#include "lexer.h"
#ifdef MORV_TOKEN_CODES
#define CODE(code, name) code
#else
#define CODE(code, name) name
#endif
#define TOKEN(code, name) return CODE(code, name)
static size_t seen;
%%
zero \
letter [A-Z]
word {letter}+
nul {letter}+{zero}{letter}+
lf [\n]
lines {lf}+
blank [ ]+
%%
{word} TOKEN(1, "WORD");
{nul} seen = TRANSIT_LENGTH; TOKEN(2, "NUL");
{lines} TOKEN(3, "LINES");
{blank}
%%
)spec";

// The user code that lists the token at hand after each call, from a copy of
// standard input (or in place, or from a stream), the same in every mode.
// S and S0 pass the instance under --reentrant and nothing otherwise.
const char* const kModeArguments = R"code(#ifdef MORV_REENTRANT
#define S morv_self,
#define S0 morv_self
#else
#define S
#define S0
#endif
)code";

const char* const kListing = R"code(int main(int argc, char **argv)
{
    static char bytes[4096];
    size_t n = fread(bytes, 1, sizeof bytes - 1, stdin);
    int started;
#ifdef MORV_REENTRANT
    LEXER_STATE *morv_self = CREATE_LEXER();
#endif
    if (argc > 1 && argv[1][0] == 'p') started = INIT_LEXER_IN_PLACE(S bytes, n);
    else if (argc > 1) started = INIT_LEXER(S fopen(argv[1], "rb"));
    else started = INIT_LEXER_BYTES(S bytes, n);
    if (started != 0) return 2;
    while (LEXER(S0) != 0)
        printf("%d:%d-%d:%d %lu %lu\n", LINE, COLUMN, END_LINE, END_COLUMN, (unsigned long)TRANSIT_LENGTH,
               (unsigned long)seen);
    printf("failed %d\n", INPUT_FAILED);
#ifdef MORV_REENTRANT
    DESTROY_LEXER(morv_self);
#endif
    return 0;
}
)code";

const char* const kListingInput = "AB\\0CD WORD\\n\\nX";
const char* const kListed = "1:1-1:5 5 5\n1:7-1:10 4 5\n1:11-2:1 2 5\n3:1-3:1 1 5\nfailed 0\n";

const char* const kModes[] = {"",
                              "--token-codes",
                              "--reentrant",
                              "--token-codes --reentrant",
                              "--warning-free",
                              "--reentrant --token-codes --warning-free",
                              "--direct",
                              "--direct --token-codes",
                              "--direct --warning-free",
                              "--direct --reentrant",
                              "--direct --reentrant --token-codes --warning-free"};

// The C and C++ compilers with the flags of a -Werror project.
struct Compiler {
    const char* command;
    const char* flags;
};
const Compiler kCompilers[] = {
    {"gcc", "-std=c99 -Wall -Wextra -pedantic -Werror"},
    {"clang", "-std=c99 -Wall -Wextra -pedantic -Werror"},
    {"g++", "-x c++ -std=c++17 -Wall -Wextra -Werror"},
    {"clang++", "-x c++ -std=c++17 -Wall -Wextra -Werror"},
};

std::string spec_with(const std::string& header, const std::string& user_code) {
    std::string spec = kParserSpec;
    return header + spec + user_code;
}

class Modes : public ::testing::TestWithParam<const char*> {
protected:
    // Generates kParserSpec with the user code under -n and the mode, and
    // compiles it (with the known warnings of the default text allowed).
    void build(const std::string& user_code, const std::string& header = "", const std::string& flags = "") {
        std::string options = std::string("lexer.c -n --header-file lexer.h ") + GetParam();
        Outcome generated = scanner.generate(spec_with(header, user_code), options);
        ASSERT_EQ(generated.status, 0) << generated.out;
        Outcome compiled = scanner.compile("lexer.c", flags);
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    }
    Outcome run(const std::string& input, const std::string& arguments = "") {
        return scanner.shell("printf '" + input + "' | ./scanner " + arguments);
    }
    GeneratedScanner scanner;
};

TEST_P(Modes, TokenAtHandInActionsAndAfterTheCall) {
    build(std::string(kModeArguments) + kListing);
    for (const char* how : {"", "place", "input.txt"}) {
        SCOPED_TRACE(how);
        scanner.dir().write("input.txt", std::string("AB\0CD WORD\n\nX", 13));
        Outcome r = run(kListingInput, how);
        EXPECT_EQ(r.out, kListed);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

TEST_P(Modes, ReadErrorIsToldFromTheEnd) {
    build(std::string(kModeArguments) + kListing);
    // A directory opens as a stream and fails at the first read.
    Outcome r = run("", ".");
    EXPECT_EQ(r.out, "failed 1\n");
    EXPECT_EQ(r.err, "1:1: read error: Is a directory\n");
    EXPECT_EQ(run("", "/dev/null").out, "failed 0\n");
}

// '#' is skipped in silence, any other unexpected byte is a token for the
// parser; MORV_LOCATION follows every token and the end.
const char* const kHooks = R"code(struct where { int first_line, first_column, last_line, last_column; } at;
#define MORV_LOCATION at
#define MORV_UNEXPECTED(byte, line, column) \
    ((byte) == '#' ? CODE(0, 0) : (printf("bad %d %d:%d %s\n", byte, line, column, TRANSIT), CODE(99, "BAD")))
)code";

const char* const kHookListing = R"code(int main(void)
{
    static char bytes[4096];
    size_t n = fread(bytes, 1, sizeof bytes, stdin);
#ifdef MORV_REENTRANT
    LEXER_STATE *morv_self = CREATE_LEXER();
#endif
    if (INIT_LEXER_BYTES(S bytes, n) != 0) return 2;
    while (LEXER(S0) != 0)
        printf("%s %d.%d-%d.%d\n", TRANSIT, at.first_line, at.first_column, at.last_line, at.last_column);
    printf("end %d.%d-%d.%d\n", at.first_line, at.first_column, at.last_line, at.last_column);
#ifdef MORV_REENTRANT
    DESTROY_LEXER(morv_self);
#endif
    return 0;
}
)code";

TEST_P(Modes, UnexpectedByteHookAndLocation) {
    build(std::string(kModeArguments) + kHookListing, kHooks);
    Outcome r = run("AB #C\\n\\n?D");
    EXPECT_EQ(r.out, "AB 1.1-1.2\nC 1.5-1.5\n\n\n 1.6-2.1\nbad 63 3:1 ?\n? 3.1-3.1\nD 3.2-3.2\nend 3.3-3.3\n");
    EXPECT_EQ(r.err, "");
}

// Once LEXER has returned 0, the token at hand is the empty text at the place
// behind the last byte, where MORV_LOCATION stands too; also behind tokens
// that are passed over (blanks) and behind a line feed.
const char* const kEndListing = R"code(struct where { int first_line, first_column, last_line, last_column; } at;
#define MORV_LOCATION at
%%
int main(int argc, char **argv)
{
    static char bytes[4096];
    size_t n = fread(bytes, 1, sizeof bytes - 1, stdin);
#ifdef MORV_REENTRANT
    LEXER_STATE *morv_self = CREATE_LEXER();
#endif
    if ((argc > 1 ? INIT_LEXER(S fopen(argv[1], "rb")) : INIT_LEXER_BYTES(S bytes, n)) != 0) return 2;
    while (LEXER(S0) != 0) continue;
    printf("%d:%d-%d:%d %lu [%s] %d.%d-%d.%d\n", LINE, COLUMN, END_LINE, END_COLUMN, (unsigned long)TRANSIT_LENGTH,
           TRANSIT, at.first_line, at.first_column, at.last_line, at.last_column);
#ifdef MORV_REENTRANT
    DESTROY_LEXER(morv_self);
#endif
    return 0;
}
)code";

TEST_P(Modes, EndOfInputIsThePlaceBehindTheLastByte) {
    const std::string listing = kEndListing;
    const std::size_t split = listing.find("%%\n");
    build(std::string(kModeArguments) + listing.substr(split + 3), listing.substr(0, split));
    const struct {
        const char* input;  // printf's form
        const char* place;
    } cases[] = {
        {"", "1:1-1:1"},   {"  \\n ", "2:2-2:2"},      {"AB CD\\n", "2:1-2:1"},
        {"AB", "1:3-1:3"}, {"AB\\n\\nX  ", "3:4-3:4"}, {"\\n\\n", "3:1-3:1"},
    };
    for (const auto& c : cases) {
        for (const char* how : {"", "input.txt"}) {
            SCOPED_TRACE(std::string(c.input) + " " + how);
            scanner.shell(std::string("printf '") + c.input + "' > input.txt");
            Outcome r = run(c.input, how);
            const std::string place = c.place;
            std::string dotted = place;
            for (char& ch : dotted)
                if (ch == ':') ch = '.';
            EXPECT_EQ(r.out, place + " 0 [] " + dotted + "\n");
            EXPECT_EQ(r.status, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parser, Modes, ::testing::ValuesIn(kModes), NamedByOptions());

TEST(TokenCodes, OneSpecificationListsTextsOrCodes) {
    GeneratedScanner scanner;
    const std::string spec = spec_with("", "");
    ASSERT_EQ(scanner.generate(spec, "texts.c --header-file lexer.h").status, 0);
    ASSERT_EQ(scanner.shell("cc -std=c99 -o texts texts.c").status, 0);
    ASSERT_EQ(scanner.generate(spec, "codes.c --header-file lexer.h --token-codes --warning-free").status, 0);
    ASSERT_EQ(scanner.shell("cc -std=c99 -Werror -Wall -Wextra -pedantic -o codes codes.c").status, 0);
    EXPECT_EQ(scanner.shell("printf 'AB CD\\n' | ./texts").out, "1:1\tWORD\tAB\n1:4\tWORD\tCD\n1:6\tLINES\t\\n\n");
    EXPECT_EQ(scanner.shell("printf 'AB CD\\n' | ./codes").out, "1:1\t1\tAB\n1:4\t1\tCD\n1:6\t3\t\\n\n");
}

// Two instances of one scanner, called in turn token by token.
const char* const kInterleaved = R"code(int main(void)
{
    LEXER_STATE *a = CREATE_LEXER(), *b = CREATE_LEXER(), *morv_self;
    int more_a = 1, more_b = 1;
    if (INIT_LEXER_BYTES(a, "AB CD\n\nEF", 9) != 0 || INIT_LEXER_BYTES(b, "XY\nZ", 4) != 0) return 2;
    while (more_a || more_b) {
        if (more_a && (more_a = LEXER(a) != 0)) {
            morv_self = a;
            printf("a %d:%d %s\n", LINE, COLUMN, TRANSIT);
        }
        if (more_b && (more_b = LEXER(b) != 0)) {
            morv_self = b;
            printf("b %d:%d %s\n", LINE, COLUMN, TRANSIT);
        }
    }
    DESTROY_LEXER(a);
    DESTROY_LEXER(b);
    return 0;
}
)code";

TEST(Reentrant, TwoInstancesInterleaved) {
    for (const char* mode : {"", " --direct"}) {
        SCOPED_TRACE(mode);
        GeneratedScanner scanner;
        const std::string options = std::string("lexer.c -n --reentrant --header-file lexer.h") + mode;
        ASSERT_EQ(scanner.generate(spec_with("", kInterleaved), options).status, 0);
        Outcome compiled = scanner.compile();
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        Outcome r = scanner.shell("./scanner");
        EXPECT_EQ(r.out, "a 1:1 AB\nb 1:1 XY\na 1:4 CD\nb 1:3 \n\na 1:6 \n\n\nb 2:1 Z\na 3:1 EF\n");
        EXPECT_EQ(r.status, 0);
    }
}

// Each thread scans a text of its own many times over with instances of its
// own and checks every token: a shared byte of state would show as a wrong
// token or a report from ThreadSanitizer.
const char* const kThreads = R"code(struct job { const char *word; int errors; };
static void *scan(void *argument)
{
    struct job *job = (struct job *)argument;
    static const int rounds = 50;
    char text[4000];
    size_t length = strlen(job->word), at = 0;
    int round;
    while (at + length + 1 < sizeof text) {
        memcpy(text + at, job->word, length);
        text[at + length] = ' ';
        at += length + 1;
    }
    for (round = 0; round < rounds; round++) {
        LEXER_STATE *morv_self = CREATE_LEXER();
        if (morv_self == 0 || INIT_LEXER_BYTES(morv_self, text, at) != 0) return 0;
        while (LEXER(morv_self) != 0) job->errors += TRANSIT_LENGTH != length || strcmp(TRANSIT, job->word) != 0;
        DESTROY_LEXER(morv_self);
    }
    return 0;
}
int main(void)
{
    pthread_t one, two;
    struct job first = {"ABC", 0}, second = {"WXYZQ", 0};
    if (pthread_create(&one, 0, scan, &first) != 0 || pthread_create(&two, 0, scan, &second) != 0) return 2;
    pthread_join(one, 0);
    pthread_join(two, 0);
    printf("%d %d\n", first.errors, second.errors);
    return 0;
}
)code";

class Sanitized : public ::testing::TestWithParam<const char*> {};

TEST_P(Sanitized, TwoThreadsUnderThreadSanitizer) {
    GeneratedScanner scanner;
    std::string header = "#define _POSIX_C_SOURCE 200809L\n#include <pthread.h>\n#include <string.h>\n";
    std::string options = std::string("lexer.c -n --reentrant --header-file lexer.h ") + GetParam();
    ASSERT_EQ(scanner.generate(spec_with(header, kThreads), options).status, 0);
    Outcome compiled = scanner.shell("gcc -std=c99 -Dhuge= -g -fsanitize=thread -pthread -o scanner lexer.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome r = scanner.shell("TSAN_OPTIONS=halt_on_error=1:exitcode=66 ./scanner");
    EXPECT_EQ(r.out, "0 0\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Instances made, used on every kind of input and freed, under
// AddressSanitizer's leak check; the in-place buffer has exactly its one
// spare byte, so a write behind it would be reported.
const char* const kLeaks = R"code(int main(void)
{
    int round;
    for (round = 0; round < 20; round++) {
        LEXER_STATE *morv_self = CREATE_LEXER();
        char *place = (char *)malloc(6);
        FILE *file = fopen("input.txt", "rb");
        memcpy(place, "AB CD", 5);
        if (morv_self == 0 || place == 0 || file == 0) return 2;
        if (round % 4 == 3) {
            DESTROY_LEXER(morv_self);
            free(place);
            fclose(file);
            continue;
        }
        if (round % 4 == 0 && INIT_LEXER(morv_self, file) != 0) return 3;
        if (round % 4 == 1 && INIT_LEXER_IN_PLACE(morv_self, place, 5) != 0) return 3;
        if (round % 4 == 2 && INIT_LEXER_BYTES(morv_self, "AB\nCD", 5) != 0) return 3;
        while (LEXER(morv_self) != 0) continue;
        if (memcmp(place, "AB CD", 5) != 0) return 4;
        DESTROY_LEXER(morv_self);
        free(place);
        fclose(file);
    }
    puts("done");
    return 0;
}
)code";

TEST_P(Sanitized, InstancesFreeEverythingUnderAddressSanitizer) {
    GeneratedScanner scanner;
    std::string header = "#include <stdlib.h>\n#include <string.h>\n";
    std::string options = std::string("lexer.c -n --reentrant --header-file lexer.h ") + GetParam();
    ASSERT_EQ(scanner.generate(spec_with(header, kLeaks), options).status, 0);
    scanner.dir().write("input.txt", "WORD\n" + repeated("A", 1000) + repeated(" AB", 40000));
    Outcome compiled = scanner.shell("gcc -std=c99 -Dhuge= -g -fsanitize=address -DMORV_BLOCK=64 -o scanner lexer.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome r = scanner.shell("ASAN_OPTIONS=detect_leaks=1 ./scanner");
    EXPECT_EQ(r.out, "done\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Reentrant, Sanitized,
                         ::testing::Values("", "-h", "--token-codes", "--direct", "--direct --token-codes"),
                         NamedByOptions());

// In place, one spare byte is all the scanner writes behind the data, and
// the data are as given once the input has ended; the same for direct code.
TEST(Bytes, InPlaceNeedsOneSpareByteUnderAddressSanitizer) {
    GeneratedScanner scanner;
    const std::string user_code = R"code(int main(void)
{
    char *copy = (char *)malloc(7), *place = (char *)malloc(8);
    memcpy(copy, "AB\nCD E", 7);
    memcpy(place, "AB\nCD E", 7);
    if (INIT_LEXER_BYTES(copy, 7) != 0) return 2;
    free(copy);
    while (LEXER() != 0) printf("%s|", TRANSIT);
    if (INIT_LEXER_IN_PLACE(place, 7) != 0) return 2;
    while (LEXER() != 0) printf("%s|", TRANSIT);
    printf("%d\n", memcmp(place, "AB\nCD E", 7));
    free(place);
    return 0;
}
)code";
    for (const char* mode : {"", " --direct"}) {
        SCOPED_TRACE(mode);
        const std::string options = std::string("lexer.c -n --header-file lexer.h") + mode;
        ASSERT_EQ(scanner.generate(spec_with("#include <stdlib.h>\n#include <string.h>\n", user_code), options).status,
                  0);
        ASSERT_EQ(scanner.shell("gcc -std=c99 -g -fsanitize=address -o scanner lexer.c").status, 0);
        Outcome r = scanner.shell("ASAN_OPTIONS=detect_leaks=0 ./scanner");
        EXPECT_EQ(r.out, "AB|\n|CD|E|AB|\n|CD|E|0\n");
        EXPECT_EQ(r.err, "");
    }
}

// The generated main under --reentrant lists every bundled example as the
// default scanner does.
TEST(Reentrant, GeneratedMainListsTheExamples) {
    for (const char* name : kBundledExamples) {
        BundledExample example(name);
        for (const char* mode :
             {"--reentrant", "--reentrant --warning-free", "--reentrant -h", "--reentrant --direct"}) {
            SCOPED_TRACE(std::string(name) + " " + mode);
            GeneratedScanner scanner;
            Outcome r = scanner.listing(example.spec, read_file(example.input), example.options + " " + mode);
            EXPECT_EQ(r.out, example.listing);
            EXPECT_EQ(r.status, 0) << r.err;
        }
    }
}

// The lines that the options write before the header section leave the
// #line lines of --line-directives true: an error in an action is reported
// at its line of the specification.
TEST(LineDirectives, PointAtTheSpecificationUnderEveryMode) {
    for (const char* mode : kModes) {
        SCOPED_TRACE(mode);
        GeneratedScanner scanner;
        const std::string spec = "#include <stdio.h>\n%%\nletter [A-Z]\n%%\n{letter} return no_such_name;\n%%\n";
        ASSERT_EQ(scanner.generate(spec, std::string("lexer.c --line-directives ") + mode).status, 0);
        Outcome compiled = scanner.compile();
        EXPECT_NE(compiled.err.find("spec.l:5:"), std::string::npos) << compiled.err;
    }
}

// Every bundled example and the parser specification, in every mode under
// --warning-free, compile without a warning as C99 and as C++17; so do a
// one-rule specification and one whose direct code takes several functions,
// whose code has no use for the instance in some functions.
struct WarningCase {
    std::string spec;
    std::string options;
};

// Forty keywords of eleven letters: some 400 states, several functions of
// direct code.
std::string long_keywords() {
    std::string spec = "%%\n%%\n";
    for (int k = 0; k < 40; ++k)
        spec += std::string("K") + char('A' + k / 26) + char('A' + k % 26) + "LONGWORDS return \"KEY\";\n";
    return spec + "%%\n";
}

std::vector<WarningCase> warning_cases() {
    std::vector<WarningCase> cases;
    for (const std::string& spec : {std::string("%%\n%%\nA return \"A\";\n%%\n"), long_keywords()})
        for (const char* mode : {"--direct --reentrant", "--direct", "--reentrant"})
            cases.push_back({spec, std::string("-c --warning-free ") + mode});
    for (const char* name : kBundledExamples) {
        BundledExample example(name);
        for (const char* mode : {"", "--reentrant", "-h", "-h --reentrant", "-n --reentrant --line-directives",
                                 "--direct", "--direct --reentrant"})
            cases.push_back({example.spec, example.options + " --warning-free " + mode});
    }
    for (const char* mode : kModes) {
        const std::string options = std::string("--header-file lexer.h --warning-free ") + mode;
        cases.push_back({spec_with("", ""), options + " -n"});
        // -h writes tables, which --direct does not.
        if (std::string(mode).find("--direct") == std::string::npos)
            cases.push_back({spec_with("", ""), options + " -h"});
        cases.push_back({spec_with(kHooks, kModeArguments + std::string(kHookListing)), options + " -n"});
    }
    return cases;
}

TEST(WarningFree, EveryModeAndExampleWithEveryCompiler) {
    for (const Compiler& compiler : kCompilers) {
        GeneratedScanner scanner;
        if (scanner.shell(std::string("command -v ") + compiler.command).status != 0) continue;
        for (const WarningCase& c : warning_cases()) {
            SCOPED_TRACE(std::string(compiler.command) + " " + c.options);
            ASSERT_EQ(scanner.generate(c.spec, "lexer.c " + c.options).status, 0);
            Outcome compiled =
                scanner.shell(std::string(compiler.command) + " " + compiler.flags + " -Dhuge= -c -o lexer.o lexer.c");
            EXPECT_EQ(compiled.status, 0) << compiled.err;
            EXPECT_EQ(compiled.err, "");
        }
    }
}

}  // namespace
}  // namespace morv::test
