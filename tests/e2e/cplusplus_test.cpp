// Generated scanners compiled as C++: every bundled example compiles under
// g++ with no error and no warning but those its actions' string values
// draw, and a C++ program links one scanner compiled as C and one as C++.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

const char* const kCxx = "g++ -x c++ -std=c++17 -Wall -Wextra -pedantic";

// Messages of a compiler run other than the warning that a string value
// returned through the action function's char * draws in C++.
std::string unexpected_messages(const std::string& err) {
    std::istringstream lines(err);
    std::string unexpected;
    for (std::string line; std::getline(lines, line);) {
        bool message = line.find(": warning: ") != std::string::npos || line.find(": error: ") != std::string::npos;
        if (message && line.find("[-Wwrite-strings]") == std::string::npos) unexpected += line + "\n";
    }
    return unexpected;
}

class CxxExample : public ::testing::TestWithParam<const char*> {};

TEST_P(CxxExample, CompilesAsCxx) {
    std::string name = GetParam(), folder = std::string(MORV_SOURCE_DIR) + "/examples/" + name;
    std::string example = folder + "/" + name;
    GeneratedScanner scanner;
    Outcome generated = scanner.shell("options=$(cat '" + folder + "/options' 2>/dev/null || true); '" + MORV_EXE +
                                      "' '" + example + ".l' lexer.c $options");
    ASSERT_EQ(generated.status, 0) << generated.out;
    Outcome compiled = scanner.shell(std::string(kCxx) + " -o scanner lexer.c");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(unexpected_messages(compiled.err), "");
    Outcome listed = scanner.shell("./scanner '" + example + ".txt' | cmp - '" + example + ".out'");
    EXPECT_EQ(listed.status, 0) << listed.out;
}

INSTANTIATE_TEST_SUITE_P(Bundled, CxxExample, ::testing::Values("calc", "clike", "keywords"), NamedByText());

// Version 1 is compiled as C, version 2 as C++; both are called from C++.
const char* const kCxxMain = R"code(#include <cstdio>
extern "C" {
int init_lexer1(FILE *input);
char *lexer1(void);
extern char *transit1;
int init_lexer2(FILE *input);
char *lexer2(void);
extern char *transit2;
}

int main(int, char **argv)
{
    FILE *one = std::fopen(argv[1], "rb"), *two = std::fopen(argv[1], "rb");
    if (init_lexer1(one) != 0 || init_lexer2(two) != 0) return 1;
    for (char *value; (value = lexer1()) != nullptr;) std::printf("1 %s %s\n", value, transit1);
    for (char *value; (value = lexer2()) != nullptr;) std::printf("2 %s %s\n", value, transit2);
    return 0;
}
)code";

TEST(Cxx, MainLinksScannersCompiledAsCAndCxx) {
    GeneratedScanner scanner;
    // The header section declares the text with the linkage the skeleton gives it.
    for (const char* version : {"1", "2"}) {
        std::string spec = std::string("#ifdef __cplusplus\nextern \"C\"\n#else\nextern\n#endif\nchar *transit") +
                           version + ";\n" + kWords;
        std::string name = version == std::string("1") ? "one.c" : "two.c";
        ASSERT_EQ(scanner.generate(spec, name + " -s" + version + " -n").status, 0);
    }
    scanner.dir().write("main.cpp", kCxxMain);
    Outcome built =
        scanner.shell(std::string("cc -std=c99 -Wall -Wextra -pedantic -c one.c && ") + kCxx +
                      " -c two.c && g++ -std=c++17 -Wall -Wextra -pedantic -o scanner main.cpp one.o two.o");
    ASSERT_EQ(built.status, 0) << built.err;
    Outcome r = scanner.scan("IF X\nIFX");
    EXPECT_EQ(r.out, "1 IF IF\n1 ID X\n1 IFX IFX\n2 IF IF\n2 ID X\n2 IFX IFX\n");
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace morv::test
