// Hostile inputs, for the generator and for the scanners it makes: binary
// specifications, very many and deeply nested definitions, an automaton of
// more states than a 16-bit number holds, output and working directories
// that cannot be written, a version number beyond int; a token of 100 MB,
// every byte value, and input that arrives one byte at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GeneratedScanner.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// 64 KB of random bytes in lines (NUL and carriage returns included); for
// odd seeds exactly three separator lines among them, so that every section
// gets its share, for even seeds any number. A Ctrl-Z ends the text, so one
// comes only at the end, with bytes after it.
std::string binary_specification(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    for (std::size_t size = 0; size < 64 * 1024;) {
        std::string line;
        for (int i = 0, n = static_cast<int>(random() % 300); i < n; ++i) {
            const char c = static_cast<char>(random() % 256);
            if (c != 26) line += c;
        }
        size += line.size() + 1;
        lines.push_back(line);
    }
    for (int i = 0, n = seed % 2 ? 3 : static_cast<int>(random() % 8); i < n; ++i)
        lines[random() % lines.size()] = "%%";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + "\x1a%%\n%%\n";
}

TEST(HostileSpecification, BinaryFileEndsWithAStatusOfItsOwn) {
    RunDir dir;
    dir.write_skeletons();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        dir.write("spec.l", binary_specification(seed));
        RunResult r = dir.morv({"spec.l", "out.c"});
        EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << "seed " << seed << ": " << r.status;
        if (r.status == 0) {
            EXPECT_TRUE(dir.exists("out.c")) << "seed " << seed;
        }
    }
}

struct LargeCase {
    const char* name;
    std::string spec;
    std::string input;  // scanned by the generated main
    std::string listing;
};

std::string many_definitions() {
    std::string spec = "%%\n";
    for (int i = 0; i < 10000; i += 2)
        spec += "c" + std::to_string(i) + " [A-Z]\ne" + std::to_string(i + 1) + " {c" + std::to_string(i) + "}X\n";
    return spec + "%%\n{e9999} return \"E\";\n%%\n";
}

// Each definition a group around a reference to the one before.
std::string nested_definitions() {
    std::string spec = "%%\nd0 A\n";
    for (int i = 1; i <= 30; ++i) spec += "d" + std::to_string(i) + " ({d" + std::to_string(i - 1) + "})B\n";
    return spec + "%%\n{d30} return \"N\";\n%%\n";
}

// 150 literal words of 230 letters that share at most their first letter
// (a line of the rules section holds up to 254 characters):
// more than 33 000 states.
std::string long_word(int i) {
    std::string word{static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26)};
    unsigned state = static_cast<unsigned>(i) + 1;
    while (word.size() < 230) {
        state = state * 1103515245u + 12345u;
        word += static_cast<char>('A' + (state >> 16) % 26);
    }
    return word;
}

std::string many_states() {
    std::string spec = "%%\n%%\n";
    for (int i = 0; i < 150; ++i) spec += long_word(i) + " return \"W" + std::to_string(i) + "\";\n";
    return spec + "%%\n";
}

class LargeSpecification : public ::testing::TestWithParam<LargeCase> {};

// A NUL byte in any section is an error at its line and column: no
// generated file, status 2; -e stops there.
TEST(HostileSpecification, NulByteIsAnErrorWhereverItStands) {
    struct Case {
        std::string spec;
        const char* message;
    };
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"int a;" + nul + "int b;\n%%\n%%\nA ;\n%%\n", "line 1 column 7"},
        {"%%\nd [0" + nul + "9]\n%%\n{d} ;\n%%\n", "line 2 column 5"},
        {"%%\n%%\nA return \"A" + nul + "\";\n%%\n", "line 3 column 12"},
        {"%%\n%%\nA ;\n%%\nint x;" + nul + " int y;\n", "line 5 column 7"},
    };
    for (const Case& c : cases) {
        for (const char* options : {"", "-e"}) {
            GeneratedScanner scanner;
            Outcome r = scanner.generate(c.spec, options);
            EXPECT_NE(r.out.find(std::string("[MORV] Error: NUL byte in the specification at ") + c.message + "\n"),
                      std::string::npos)
                << r.out;
            EXPECT_EQ(r.status, 2) << c.message;
            EXPECT_FALSE(scanner.dir().exists("lexer.c")) << c.message;
        }
    }
}

TEST_P(LargeSpecification, GivesAWorkingScanner) {
    GeneratedScanner scanner;
    Outcome made = scanner.generate(GetParam().spec);
    ASSERT_EQ(made.status, 0) << made.out;
    ASSERT_EQ(scanner.compile().status, 0);
    Outcome scanned = scanner.scan(GetParam().input);
    EXPECT_EQ(scanned.out, GetParam().listing);
    EXPECT_EQ(scanned.err, "");
    EXPECT_EQ(scanned.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeSpecification,
    ::testing::Values(LargeCase{"TenThousandDefinitions", many_definitions(), "qx", "1:1\tE\tqx\n"},
                      LargeCase{"ReferencesNestedThirtyDeep", nested_definitions(), "A" + repeated("B", 30),
                                "1:1\tN\tA" + repeated("B", 30) + "\n"},
                      LargeCase{"MoreThan32767States", many_states(), long_word(149) + long_word(0),
                                "1:1\tW149\t" + long_word(149) + "\n1:231\tW0\t" + long_word(0) + "\n"}),
    [](const ::testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

// No state number wraps: the tables name states beyond 32 767.
TEST(LargeSpecification, StateNumbersBeyondSixteenBitsStayWhole) {
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(many_states()).status, 0);
    const std::string generated = scanner.dir().read("lexer.c");
    const std::size_t total = generated.find("#define TOTAL_DFA ");
    ASSERT_NE(total, std::string::npos);
    const long states = std::stol(generated.substr(total + 18));
    EXPECT_GT(states, 32767);
    EXPECT_NE(generated.find(", " + std::to_string(states - 1) + "}"), std::string::npos);
    EXPECT_EQ(generated.find(", -"), std::string::npos);
}

// The names in the directory, sorted: what a run left behind.
std::vector<std::string> files_in(const RunDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* const kSmall = "%%\n%%\nab return \"A\";\n%%\n";

TEST(HostileRun, OutputInAMissingDirectoryIsRefused) {
    RunDir dir;
    dir.write_skeletons();
    dir.write("spec.l", kSmall);
    RunResult r = dir.morv({"spec.l", "missing/out.c"});
    EXPECT_EQ(r.out, "[MORV] Error: Open file missing/out.c error.\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"main.gen", "spec.l", "transit.gen"}));
}

TEST(HostileRun, WorkingDirectoryWithoutWritePermissionFailsCleanly) {
    const std::optional<std::string> prefix = unprivileged_prefix();
    if (!prefix) GTEST_SKIP() << "running as root and cannot drop root here (no setpriv)";
    RunDir dir;
    dir.write_skeletons();
    dir.write("spec.l", kSmall);
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    RunResult r = dir.morv({"spec.l"}, *prefix);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(r.out.rfind("[MORV] Error: ", 0), 0u) << r.out;
    EXPECT_TRUE(r.status == 1 || r.status == 2) << r.status;
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"main.gen", "spec.l", "transit.gen"}));
}

TEST(HostileRun, VersionNumberBeyondIntIsRefused) {
    RunDir dir;
    dir.write_skeletons();
    dir.write("spec.l", kSmall);
    for (const std::string number : {"2147483648", "4294967296", "99999999999999999999"}) {
        RunResult r = dir.morv({"spec.l", "-s" + number});
        EXPECT_EQ(r.out, "[MORV] Error: Version number in -s" + number + " must be a number from 0 to 2147483647\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(dir.exists("lexer.c"));
    }
}

// A main of the user's that lists each token's position, value and length.
const char* const kLengthMain = R"code(#include <string.h>
int main(int argc, char **argv)
{
    FILE *input = fopen(argv[1], "rb");
    char *value;
    if (argc < 2 || input == 0 || INIT_LEXER(input) != 0) return 2;
    while ((value = LEXER()) != 0) printf("%d:%d %s %lu\n", LINE, COLUMN, value, (unsigned long)strlen(TRANSIT));
    return 0;
}
)code";

TEST(HostileInput, TokenOfOneHundredMegabytes) {
    GeneratedScanner scanner;
    std::string spec = "#include <stdio.h>\n%%\nword [A-Z]+\nend [\\n]\n%%\n{word} return \"W\";\n{end}\n%%\n";
    ASSERT_EQ(scanner.generate(spec + kLengthMain, "-n").status, 0);
    ASSERT_EQ(scanner.compile().status, 0);
    ASSERT_EQ(
        scanner.shell("head -c 100000000 /dev/zero | tr '\\000' a > input.txt && printf '\\nbc' >> input.txt").status,
        0);
    Outcome scanned = scanner.shell("./scanner input.txt");
    EXPECT_EQ(scanned.out, "1:1 W 100000000\n2:1 W 2\n");
    EXPECT_EQ(scanned.err, "");
    EXPECT_EQ(scanned.status, 0);
}

// The generated main's spelling of a token's byte.
std::string listed(unsigned char c) {
    switch (c) {
        case '\\':
            return "\\\\";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default:
            break;
    }
    if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
    const char* digits = "0123456789abcdef";
    return std::string("\\x") + digits[c >> 4] + digits[c & 15];
}

// One class of the bytes 1 to 255 (raw bounds); NUL is never part of a token.
TEST(HostileInput, EveryByteValue) {
    GeneratedScanner scanner;
    std::string input, expected;
    int line = 1, column = 1;
    for (int c = 0; c < 256; ++c) {
        input += static_cast<char>(c);
        if (c != 0) {
            expected += std::to_string(line) + ":" + std::to_string(column) + "\tB\t" +
                        listed(static_cast<unsigned char>(c)) + "\n";
        }
        if (c == '\n') ++line, column = 1;
        else ++column;
    }
    Outcome scanned = scanner.listing("%%\nall [\x01-\xff]\n%%\n{all} return \"B\";\n%%\n", input, "-c");
    EXPECT_EQ(scanned.out, expected);
    EXPECT_EQ(scanned.err, "1:1: unexpected character \\x00\n");
    EXPECT_EQ(scanned.status, 0);
}

// Written to the pipe one byte at a time, with a pause after each, the
// input gives the listing it gives from a file.
TEST(HostileInput, PipeInOneBytePieces) {
    GeneratedScanner scanner;
    const std::string input = "IF x IFX\n  ab12 IF\nq";
    Outcome from_file = scanner.listing(kWords, input);
    ASSERT_EQ(from_file.status, 0);
    Outcome piped = scanner.shell(
        "od -An -v -to1 input.txt | tr -s ' ' '\\n' | while read o; do [ -n \"$o\" ] && printf \"\\\\$o\"; "
        "sleep 0.01; done | ./scanner");
    EXPECT_EQ(piped.out, from_file.out);
    EXPECT_EQ(piped.err, from_file.err);
    EXPECT_EQ(piped.status, 0);
}

}  // namespace
}  // namespace morv::test
