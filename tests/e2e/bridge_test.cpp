// The scanner called as a pure bison parser calls yylex (--bison-bridge):
// LEXER takes the parser's value and location pointers (and the instance
// last under --reentrant), the actions fill the value through VALUE, the
// location follows every token and the end of the input without any
// MORV_LOCATION, the types come from macros (bison's api.prefix), the name
// is yylex or what --lexer-name or the header section gives; and the
// caller's pointer of an instance (EXTRA). Compiled and run in every mode,
// tables and direct code.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GeneratedScanner.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// The parser's header as bison writes it under api.prefix {calc}: the value
// and location types are CALCSTYPE and CALCLTYPE.
const char* const kBridgeSpec = R"spec(#include <stdio.h>
#include <stdlib.h>
typedef union { long number; size_t length; } CALCSTYPE;
typedef struct { int first_line, first_column, last_line, last_column; } CALCLTYPE;
#define MORV_STYPE CALCSTYPE
#define MORV_LTYPE CALCLTYPE
enum { NUMBER = 258, WORD };
%%
digit [0-9]
number {digit}+
letter [A-Z]
word {letter}+
blank [ \n]+
%%
{number} VALUE.number = atol(TRANSIT); return NUMBER;
{word} VALUE.length = TRANSIT_LENGTH; return WORD;
{blank}
%%
)spec";

// Lists every token through the parser's own value and location, and the
// location at the end; under --reentrant the instance comes last.
const char* const kBridgeListing = R"code(int main(void)
{
    static char bytes[4096];
    size_t n = fread(bytes, 1, sizeof bytes, stdin);
    CALCSTYPE value;
    CALCLTYPE at;
    int code;
#ifdef MORV_REENTRANT
    LEXER_STATE *scanner = CREATE_LEXER();
    if (INIT_LEXER_BYTES(scanner, bytes, n) != 0) return 2;
    while ((code = NAME(&value, &at, scanner)) != 0)
#else
    if (INIT_LEXER_BYTES(bytes, n) != 0) return 2;
    while ((code = NAME(&value, &at)) != 0)
#endif
        printf("%d %ld %d.%d-%d.%d\n", code, code == NUMBER ? value.number : (long)value.length, at.first_line,
               at.first_column, at.last_line, at.last_column);
    printf("end %d.%d-%d.%d\n", at.first_line, at.first_column, at.last_line, at.last_column);
#ifdef MORV_REENTRANT
    DESTROY_LEXER(scanner);
#endif
    return 0;
}
)code";

struct BridgeCase {
    const char* options;
    const char* name;    // the function the listing calls
    const char* header;  // added to the header section (the run does not know the name given there)
};

const BridgeCase kBridgeCases[] = {
    {"--bison-bridge", "yylex", ""},
    {"--bison-bridge --reentrant", "yylex", ""},
    {"--bison-bridge --direct", "yylex", ""},
    {"--bison-bridge --reentrant --direct --warning-free", "yylex", ""},
    {"--bison-bridge --lexer-name calclex", "calclex", ""},
    {"--bison-bridge --reentrant --direct --lexer-name calclex", "calclex", ""},
    {"--bison-bridge --reentrant --warning-free", "calclex", "#define LEXER calclex\n"},
};

class Bridge : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(Bridge, ValueAndLocationGoToTheParsersPointers) {
    const BridgeCase& c = GetParam();
    GeneratedScanner scanner;
    const std::string spec = c.header + std::string(kBridgeSpec) + "#define NAME " + c.name + "\n" + kBridgeListing;
    Outcome generated = scanner.generate(spec, std::string("lexer.c -n --header-file lexer.h ") + c.options);
    ASSERT_EQ(generated.status, 0) << generated.out << generated.err;
    Outcome compiled = scanner.compile();
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(scanner.unknown_warnings(compiled).empty()) << compiled.err;
    Outcome r = scanner.shell("printf 'AB 12\\n  345 CDE\\n ' | ./scanner");
    EXPECT_EQ(r.out, "259 2 1.1-1.2\n258 12 1.4-1.5\n258 345 2.3-2.5\n259 3 2.7-2.9\nend 3.2-3.2\n");
    EXPECT_EQ(r.err, "");
    // The header declares the function under the name the run knows to another file.
    if (std::string(c.header).empty()) {
        EXPECT_NE(
            scanner.dir().read("lexer.h").find(std::string(" ") + c.name + "(MORV_STYPE *value, MORV_LTYPE *location"),
            std::string::npos)
            << scanner.dir().read("lexer.h");
    }
}

INSTANTIATE_TEST_SUITE_P(Parser, Bridge, ::testing::ValuesIn(kBridgeCases),
                         [](const ::testing::TestParamInfo<BridgeCase>& info) {
                             return case_name(std::string(info.param.options) + " " + info.param.name + " " +
                                              info.param.header);
                         });

// The generated main lists the tokens under --bison-bridge too.
TEST(Bridge, GeneratedMainListsTheCodes) {
    for (const char* mode : {"", " --reentrant", " --direct", " --reentrant --direct"}) {
        SCOPED_TRACE(mode);
        GeneratedScanner scanner;
        ASSERT_EQ(scanner.generate(kBridgeSpec, std::string("lexer.c --bison-bridge") + mode).status, 0);
        Outcome compiled = scanner.compile();
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_EQ(scanner.scan("AB 12\n").out, "1:1\t259\tAB\n1:4\t258\t12\n");
    }
}

// --lexer-name in any mode: the function, the macro LEXER and the header's
// declaration take the name; a name that is no C name is refused.
TEST(LexerName, NamesTheFunctionInEveryMode) {
    struct Case {
        const char* spec;
        const char* options;
    };
    for (const Case& c :
         {Case{kWords, ""}, Case{kWords, " --reentrant --direct"}, Case{kBridgeSpec, " --bison-bridge"}}) {
        SCOPED_TRACE(c.options);
        GeneratedScanner scanner;
        const std::string options = std::string("lexer.c --lexer-name next_token --header-file lexer.h") + c.options;
        ASSERT_EQ(scanner.generate(c.spec, options).status, 0);
        EXPECT_NE(scanner.dir().read("lexer.c").find("   #define LEXER next_token\n"), std::string::npos);
        EXPECT_NE(scanner.dir().read("lexer.h").find("next_token("), std::string::npos);
        Outcome compiled = scanner.compile();
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_EQ(scanner.shell("nm scanner | grep -c ' T next_token$'").out, "1\n");
    }
    GeneratedScanner scanner;
    for (const char* name : {"9lives", "two-words", "a.b"}) {
        Outcome refused = scanner.generate(kBridgeSpec, std::string("lexer.c --lexer-name ") + name);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.out, std::string("[MORV] Error: --lexer-name needs a C name, not ") + name + "\n");
    }
}

// The caller's pointer: given at creation, read and changed in actions
// through EXTRA, and from outside through LEXER_EXTRA and SET_LEXER_EXTRA.
// NEXT and WORD come from the mode's header lines.
const char* const kExtra = R"spec(%%
letter [A-Z]
word {letter}+
blank [ \n]+
%%
{word} ++*(int *)EXTRA; return WORD;
{blank}
%%
int main(void)
{
    int first = 0, second = 100;
    LEXER_STATE *a = CREATE_LEXER_EXTRA(&first), *b = CREATE_LEXER();
    if (a == 0 || b == 0 || LEXER_EXTRA(b) != 0) return 2;
    SET_LEXER_EXTRA(b, &second);
    if (INIT_LEXER_BYTES(a, "AB CD EF", 8) != 0 || INIT_LEXER_BYTES(b, "X Y", 3) != 0) return 2;
    while (NEXT(a) != 0) continue;
    while (NEXT(b) != 0) continue;
    printf("%d %d %d\n", first, second, LEXER_EXTRA(a) == &first);
    DESTROY_LEXER(a);
    DESTROY_LEXER(b);
    return 0;
}
)spec";

struct ExtraCase {
    const char* options;
    const char* header;
};

const char* const kTextHeader = "#include <stdio.h>\n#define WORD \"WORD\"\n#define NEXT(s) LEXER(s)\n";
const char* const kCodeHeader = "#include <stdio.h>\n#define WORD 1\n#define NEXT(s) LEXER(s)\n";
const char* const kBridgeHeader =
    "#include <stdio.h>\ntypedef int YYSTYPE;\ntypedef struct { int first_line, first_column, last_line, last_column; "
    "} "
    "YYLTYPE;\nstatic YYSTYPE v;\nstatic YYLTYPE l;\n#define WORD 1\n#define NEXT(s) yylex(&v, &l, s)\n";

const ExtraCase kExtraCases[] = {
    {"", kTextHeader},
    {"--direct", kTextHeader},
    {"--token-codes", kCodeHeader},
    {"--bison-bridge", kBridgeHeader},
    {"--bison-bridge --direct", kBridgeHeader},
};

TEST(Reentrant, EachInstanceCarriesItsCallersPointer) {
    for (const ExtraCase& c : kExtraCases) {
        SCOPED_TRACE(c.options);
        GeneratedScanner scanner;
        const std::string spec = c.header + std::string(kExtra);
        ASSERT_EQ(scanner.generate(spec, std::string("lexer.c -n --reentrant --warning-free ") + c.options).status, 0);
        Outcome compiled = scanner.compile("lexer.c", "-Werror");
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        EXPECT_EQ(scanner.shell("./scanner").out, "3 102 1\n");
    }
}

}  // namespace
}  // namespace morv::test
