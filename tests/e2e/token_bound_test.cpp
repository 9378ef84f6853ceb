// The bound on a token's length, compiled and run: MORV_MAX_TOKEN at compile
// time and SET_TOKEN_LIMIT on an instance; a token that would pass it ends
// the input with its message and INPUT_FAILED 2 (a read error gives 1), from
// a stream and from memory, for the tables and direct code, a token of
// exactly the bound passes; the memory a scanner holds stays bounded by it
// (and the memo by what the walks from the current token reach).
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

const char* const kSpec = R"spec(#include <stdio.h>
#include <string.h>
%%
letter [A-Z]
word {letter}+
blank [ \n]+
%%
{word} return "WORD";
{blank}
%%
)spec";

const char* const kModes[] = {"", "--direct", "--reentrant", "--reentrant --direct"};

class Bound : public ::testing::TestWithParam<const char*> {
protected:
    void build(const std::string& flags, const std::string& user_code = "") {
        const std::string options =
            std::string("lexer.c --warning-free ") + (user_code.empty() ? "" : "-n ") + GetParam();
        ASSERT_EQ(scanner.generate(kSpec + user_code, options).status, 0);
        Outcome compiled = scanner.compile("lexer.c", "-Werror " + flags);
        ASSERT_EQ(compiled.status, 0) << compiled.err;
    }
    GeneratedScanner scanner;
};

// From a stream read four bytes at a time: the token of eight bytes passes,
// the one of nine ends the input, and so does a run of blanks, whose action
// is empty.
TEST_P(Bound, LongerTokenEndsTheStream) {
    build("-DMORV_MAX_TOKEN=8 -DMORV_BLOCK=4");
    Outcome r = scanner.scan("AB ABCDEFGH ABCDEFGHI X");
    EXPECT_EQ(r.out, "1:1\tWORD\tAB\n1:4\tWORD\tABCDEFGH\n");
    EXPECT_EQ(r.err, "1:13: token longer than 8 bytes\n");
    EXPECT_EQ(r.status, 1);
    r = scanner.scan("AB\n" + std::string(20, ' ') + "X");
    EXPECT_EQ(r.out, "1:1\tWORD\tAB\n");
    EXPECT_EQ(r.err, "1:3: token longer than 8 bytes\n");
}

// From memory, where the whole input is there, the same; the token at hand
// is then the empty text at the long token's first byte, INPUT_FAILED is 2
// and every later call returns 0. Under --reentrant the bound comes from
// SET_TOKEN_LIMIT (the instance's own) where the macro gives every instance
// none at first (-1).
const char* const kFromMemory = R"code(#ifdef MORV_REENTRANT
#define S morv_self,
#define S0 morv_self
#else
#define S
#define S0
#endif
int main(void)
{
    static const char text[] = "ABCD ABCDE\nABCDEF GH";
#ifdef MORV_REENTRANT
    LEXER_STATE *morv_self = CREATE_LEXER();
    if (morv_self == 0) return 2;
#if MORV_MAX_TOKEN < 0
    SET_TOKEN_LIMIT(morv_self, 5);
#endif
#endif
    if (INIT_LEXER_BYTES(S text, strlen(text)) != 0) return 2;
    while (LEXER(S0) != 0) printf("%s ", TRANSIT);
    printf("| %d:%d [%s] failed %d, again %d\n", LINE, COLUMN, TRANSIT, INPUT_FAILED, LEXER(S0) != 0);
    return 0;
}
)code";

TEST_P(Bound, LongerTokenEndsTheInputFromMemory) {
    const bool reentrant = std::string(GetParam()).find("--reentrant") != std::string::npos;
    for (const char* flags : {"-DMORV_MAX_TOKEN=5", "-DMORV_MAX_TOKEN=-1"}) {
        if (!reentrant && std::string(flags) != "-DMORV_MAX_TOKEN=5") continue;
        SCOPED_TRACE(flags);
        build(flags, kFromMemory);
        Outcome r = scanner.shell("./scanner");
        EXPECT_EQ(r.out, "ABCD ABCDE | 2:1 [] failed 2, again 0\n");
        EXPECT_EQ(r.err, "2:1: token longer than 5 bytes\n");
    }
}

// Without a bound a token of any length is taken, as always; so it is under
// a macro of -1, none at first.
TEST_P(Bound, NoBoundByDefault) {
    for (const char* flags : {"-DMORV_BLOCK=16", "-DMORV_BLOCK=16 -DMORV_MAX_TOKEN=-1"}) {
        SCOPED_TRACE(flags);
        build(flags);
        Outcome r = scanner.scan("AB " + std::string(100000, 'Q'));
        EXPECT_EQ(r.out, "1:1\tWORD\tAB\n1:4\tWORD\t" + std::string(100000, 'Q') + "\n");
        EXPECT_EQ(r.status, 0);
    }
}

// Without the macro the bound is not compiled in at all: a program that
// calls SET_TOKEN_LIMIT then does not build, rather than running unbounded.
TEST(BoundLeftOut, SetTokenLimitNeedsTheMacro) {
    GeneratedScanner scanner;
    const std::string sets_limit =
        "int main(void)\n{\n    LEXER_STATE *scanner = CREATE_LEXER();\n    if (scanner == 0) return 2;\n"
        "    SET_TOKEN_LIMIT(scanner, 5);\n    DESTROY_LEXER(scanner);\n    return 0;\n}\n";
    ASSERT_EQ(scanner.generate(kSpec + sets_limit, "lexer.c -n --reentrant --warning-free").status, 0);
    EXPECT_NE(scanner.compile("lexer.c", "-Werror").status, 0);
    Outcome bounded = scanner.compile("lexer.c", "-Werror -DMORV_MAX_TOKEN=-1");
    EXPECT_EQ(bounded.status, 0) << bounded.err;
}

// A token of 200 MB from a pipe, under a bound of 4096 bytes and an address
// space of 64 MB: the scanner stops at the bound instead of running out of
// memory for the token.
TEST_P(Bound, MemoryStaysWithinTheBound) {
    build("-DMORV_MAX_TOKEN=4096");
    Outcome r = scanner.shell("(ulimit -v 65536; head -c 200000000 /dev/zero | tr '\\0' A | ./scanner)");
    EXPECT_EQ(r.err, "1:1: token longer than 4096 bytes\n");
    EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(Token, Bound, ::testing::ValuesIn(kModes), NamedByOptions());

// The memo of failed walks: under the rules A and AAB, every A is a token
// whose walk fails one byte further on, so the memo is never empty; it keeps
// only the pairs ahead of the current token: 20 MB of A in less than 16 MB
// of memory (it took 158 MB when the memo kept every pair until it was
// empty; without memory for the memo a scanner forgets pairs in silence, so
// the peak is what tells).
TEST(Memo, HoldsOnlyWhatTheWalksAheadReach) {
    for (const char* mode : {"", " --direct"}) {
        SCOPED_TRACE(mode);
        GeneratedScanner scanner;
        ASSERT_EQ(
            scanner.generate("%%\n%%\nA return \"A\";\nAAB return \"X\";\n%%\n", std::string("lexer.c") + mode).status,
            0);
        ASSERT_EQ(scanner.compile("lexer.c", "-O2").status, 0);
        scanner.dir().write("input.txt", std::string(20000000, 'A'));
        Outcome r = scanner.shell("/usr/bin/time -f %M -o peak.txt ./scanner input.txt | tail -1");
        EXPECT_EQ(r.out, "1:20000000\tA\tA\n");
        EXPECT_LT(std::stol(scanner.dir().read("peak.txt")), 16000);
    }
}

}  // namespace
}  // namespace morv::test
