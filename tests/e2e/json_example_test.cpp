// The pure, reentrant JSON parser of examples/json as a user builds it:
// MORV installed into a fresh prefix, the project configured with
// find_package(MORV) and find_package(BISON) and built under -Werror, with
// the table scanner and with direct code; run on good JSON and on broken
// JSON (each error at its line and column, also at the end of the input),
// and on two threads at once under ThreadSanitizer. The same scanner for
// flex and for re2c gives the parser the same results, and the guide shows
// every file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/ExampleProject.h"
#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

const std::string kExample = std::string(MORV_SOURCE_DIR) + "/examples/json";

// Broken JSON and the parser's message for it, named "case.json".
struct Broken {
    const char* text;
    const char* error;
};

const Broken kBroken[] = {
    {"", "case.json:1:1: syntax error, unexpected end of file\n"},
    {"  \n ", "case.json:2:2: syntax error, unexpected end of file\n"},
    {"[1, 2\n", "case.json:2:1: syntax error, unexpected end of file, expecting ']'\n"},
    {"{\"a\": 1,\n \"b\" 2}", "case.json:2:6: syntax error, unexpected number, expecting ':'\n"},
    {"[1, @]", "case.json:1:5: syntax error, unexpected invalid token\n"},
    {"\"open", "case.json:1:1: syntax error, unexpected invalid token\n"},
    {"\"\x01\"", "case.json:1:1: syntax error, unexpected invalid token\n"},
    {"{\"a\" : tru}", "case.json:1:8: syntax error, unexpected invalid token\n"},
    // Literal rules are case-sensitive here (-c), so no letter of them may be
    // a class that a definition names: "e" would let truE in.
    {"[truE, falsE]", "case.json:1:2: syntax error, unexpected invalid token, expecting ']'\n"},
    {"[01]", "case.json:1:3: syntax error, unexpected number, expecting ']'\n"},
    {"[1] 2", "case.json:1:5: syntax error, unexpected number, expecting end of file\n"},
    {"{\"a\":1,}", "case.json:1:8: syntax error, unexpected '}', expecting string\n"},
    {"[1,,2]", "case.json:1:4: syntax error, unexpected ','\n"},
};

// Runs the program on good.json and on every broken text.
void expect_results(const GeneratedScanner& scanner, const std::string& program) {
    Outcome good = scanner.shell(program + " '" + kExample + "/good.json' | sed 's|^.*/||'");
    EXPECT_EQ(good.out, read_file(kExample + "/good.out"));
    EXPECT_EQ(good.err, "");
    for (const Broken& c : kBroken) {
        SCOPED_TRACE(c.text);
        scanner.dir().write("case.json", c.text);
        Outcome r = scanner.shell(program + " case.json");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.error);
        EXPECT_EQ(r.status, 1);
    }
}

bool has_bison(const GeneratedScanner& scanner) { return scanner.shell("command -v bison").status == 0; }

// A CMake project test (as CI's sanitizer run leaves those out by name).
TEST(CMakeProject, JsonExampleParsesGoodAndBrokenJson) {
    GeneratedScanner scanner;
    if (!has_bison(scanner)) GTEST_SKIP() << "bison is not installed";
    for (const char* options : {"", "--direct"}) {
        SCOPED_TRACE(options);
        Outcome built = build_example(scanner, kExample, std::string("-DJSON_MORV_OPTIONS=") + options);
        ASSERT_EQ(built.status, 0) << built.out << built.err;
        expect_results(scanner, "build/json");
    }
}

TEST(CMakeProject, JsonExampleOnTwoThreadsUnderThreadSanitizer) {
    GeneratedScanner scanner;
    if (!has_bison(scanner)) GTEST_SKIP() << "bison is not installed";
    for (const char* options : {"", "--direct"}) {
        SCOPED_TRACE(options);
        Outcome built =
            build_example(scanner, kExample,
                          std::string("-DJSON_MORV_OPTIONS=") + options + " '-DCMAKE_C_FLAGS=-g -fsanitize=thread'");
        ASSERT_EQ(built.status, 0) << built.out << built.err;
        Outcome r = scanner.shell("TSAN_OPTIONS=halt_on_error=1:exitcode=66 build/json --threads 50 '" + kExample +
                                  "/good.json'");
        EXPECT_EQ(r.out, "same\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

// The same scanner for flex and for re2c: json.y takes its scanner as a
// void pointer for them and declares yylex itself.
struct Peer {
    const char* file;     // in examples/json
    const char* tool;     // "" for MORV's own, built by the tests above
    const char* command;  // makes lexer.c from the file
};

const Peer kPeers[] = {
    {"json.l", "", ""},
    {"json.y", "", ""},
    {"peers/json-flex.l", "flex", "flex -o lexer.c"},
    {"peers/json-re2c.re", "re2c", "re2c -o lexer.c"},
};

// The guide shows a file indented by four blanks, its bytes from 128 up
// written \xHH.
std::string as_guide_shows(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string block;
    bool line_start = true;
    for (unsigned char c : text) {
        if (line_start && c != '\n') block += "    ";
        line_start = c == '\n';
        if (c >= 128) block += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        else block += static_cast<char>(c);
    }
    return block;
}

class JsonPeers : public ::testing::TestWithParam<Peer> {};

TEST_P(JsonPeers, GuideShowsThemAndTheyGiveTheSameResults) {
    const Peer& peer = GetParam();
    const std::string source = kExample + "/" + peer.file;
    std::string guide = read_file(std::string(MORV_SOURCE_DIR) + "/docs/guide.md");
    EXPECT_NE(guide.find(as_guide_shows(read_file(source))), std::string::npos) << peer.file;
    GeneratedScanner scanner;
    if (std::string(peer.tool).empty()) return;
    if (scanner.shell(std::string("command -v ") + peer.tool + " && command -v bison").status != 0)
        GTEST_SKIP() << peer.tool << " or bison is not installed";
    Outcome built = scanner.shell(
        "sed -e 's/struct lexer_state0 \\*scanner/void *scanner/g' -e '/^struct lexer_state0;$/d' "
        "-e 's/#include \"json-lexer.h\"/int yylex(YYSTYPE *value, YYLTYPE *location, void "
        "*scanner);/' '" +
        kExample + "/json.y' > json.y && bison -d json.y && " + peer.command + " '" + source + "' && cc -std=c99 -I'" +
        kExample + "' -o json '" + kExample + "/main.c' json.tab.c lexer.c -pthread");
    ASSERT_EQ(built.status, 0) << built.err;
    expect_results(scanner, "./json");
}

INSTANTIATE_TEST_SUITE_P(Bison, JsonPeers, ::testing::ValuesIn(kPeers), named_by(&Peer::file));

}  // namespace
}  // namespace morv::test
