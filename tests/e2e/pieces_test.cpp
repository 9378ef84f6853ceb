// Input in pieces (INIT_LEXER_PIECES, FEED_LEXER, FEED_LEXER_END): random
// specifications scanned from input handed in at random cuts, one byte at a
// time among them, give the tokens, positions, messages, trace lines,
// MORV_UNEXPECTED calls and failure of the whole input at once, for the
// tables and direct code, in the default mode and under --token-codes
// --reentrant; the token at hand stays whole while more bytes are handed
// in; one instance scans a second stream after a reset; a token cut into
// one-byte pieces costs what it costs whole (the paused walk goes on, also
// while the memo holds pairs); the bound on a token's length stops a token
// that never ends; misuse is refused; the header of --header-file declares
// the names.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/GeneratedScanner.h"
#include "e2e/WalkCases.h"
#include "support/CaseNames.h"

namespace morv::test {
namespace {

// The user code of every scanner here: main scans the file of argv[1] twice
// on one scanner, whole (no argv[2]) or in pieces of 1 to argv[2] bytes cut
// by the seed argv[3]; it lists each token with its first and last place,
// and the place and failure at the end of each stream. In pieces it hands in
// more bytes at random also while a token is at hand, before listing it, and
// sometimes calls LEXER again without handing in anything.
const char* const kPiecesMain = R"code(
#include <stdlib.h>
#ifdef MORV_REENTRANT
static LEXER_STATE *the;
#define ON the,
#define ON_ONLY the
#define SCAN (*the)
#else
#define ON
#define ON_ONLY
#define SCAN morv_scan
#endif
#ifdef MORV_TOKEN_CODES
#define SHOW_VALUE(value) printf("%d", value)
#else
#define SHOW_VALUE(value) fputs(value, stdout)
#endif
static unsigned next_random(unsigned *seed)
{
    *seed = *seed * 1103515245u + 12345u;
    return *seed >> 8;
}
static void show_token(MORV_VALUE value)
{
    const struct morv_token *token = MORV_TRANSIT_OF(ON_ONLY);
    char escaped[5];
    size_t i;
    printf("%d:%d-%d:%d\t", token->line, token->column, token->end_line, token->end_column);
    SHOW_VALUE(value);
    putchar('\t');
    for (i = 0; i < token->length; i++) {
        morv_escape_byte((unsigned char)token->text[i], escaped);
        fputs(escaped, stdout);
    }
    putchar('\n');
}
static size_t feed(const char *bytes, size_t size, size_t at, int most, unsigned *seed)
{
    size_t piece = 1 + next_random(seed) % (unsigned)most;
    if (piece > size - at) piece = size - at;
    if (FEED_LEXER(ON bytes + at, piece) != 0) exit(4);
    return at + piece;
}
int main(int argc, char **argv)
{
    static char bytes[1 << 22];
    FILE *file = fopen(argv[1], "rb");
    size_t size = file != 0 ? fread(bytes, 1, sizeof bytes, file) : 0, at;
    int most = argc > 2 ? atoi(argv[2]) : 0, round;
    unsigned seed = argc > 3 ? (unsigned)atoi(argv[3]) : 1;
    long answers = 0;
    MORV_VALUE value;
#ifdef MORV_REENTRANT
    the = CREATE_LEXER();
#endif
    for (round = 0; round < 2; round++) {
        if (most == 0) {
            if (INIT_LEXER_BYTES(ON bytes, size) != 0) return 2;
            while ((value = LEXER(ON_ONLY)) != 0) show_token(value);
        } else {
            if (INIT_LEXER_PIECES(ON_ONLY) != 0) return 2;
            for (at = 0;;) {
                value = LEXER(ON_ONLY);
                if (value == MORV_MORE_INPUT) {
                    answers++;
                    if (TRANSIT_OF_LENGTH != 0) return 5;
                    if (next_random(&seed) % 8 == 0) continue;
                    if (at == size) {
                        if (FEED_LEXER_END(ON_ONLY) != 0) return 4;
                    } else {
                        at = feed(bytes, size, at, most, &seed);
                    }
                    continue;
                }
                if (value == 0) break;
                if (at < size && next_random(&seed) % 3 == 0) at = feed(bytes, size, at, most, &seed);
                show_token(value);
            }
            if (FEED_LEXER(ON "x", 1) != -1) return 6;
        }
        printf("end %d:%d %d\n", MORV_TRANSIT_OF(ON_ONLY)->line, MORV_TRANSIT_OF(ON_ONLY)->column,
               MORV_TRANSIT_OF(ON_ONLY)->failed);
    }
#ifdef MORV_TEST_STEPS
    fprintf(stderr, "%llu table steps\n", SCAN.steps);
#endif
    if (most > 0 && answers == 0 && size > 0) return 7;
    return SCAN.failed;
}
)code";

// A specification with the main above in place of its user code; under
// --token-codes its string actions return the rule's number instead.
std::string with_pieces_main(const std::string& spec, bool token_codes) {
    std::string text = spec.substr(0, spec.rfind("%%\n") + 3);
    if (token_codes) text = std::regex_replace(text, std::regex("return \"R([0-9]+)\";"), "return $1;");
    return text + "#define TRANSIT_OF_LENGTH (MORV_TRANSIT_OF(ON_ONLY)->length)\n" + kPiecesMain;
}

// Words of capitals between blanks, whose action is empty.
const char* const kIdentifiers =
    "%%\nletter [A-Z]\nword {letter}+\nblank [ \\n]+\n%%\n{word} return \"ID\";\n{blank}\n%%\n";

// ---- random specifications: in pieces as whole

struct Variant {
    const char* name;
    unsigned seed;
    const char* options;  // morv's, beside -n
    const char* flags;    // the C compiler's
};

constexpr const char* kSanitizers = "-g -fsanitize=address,undefined -fno-sanitize-recover=all";

// The modes, and the hooks as the command line defines them (the unexpected
// byte's value chosen by the byte, and the trace); two scanners under
// AddressSanitizer and UndefinedBehaviorSanitizer.
const Variant kVariants[] = {
    {"Tables", 1, "", ""},
    {"Direct", 2, "--direct", ""},
    {"DirectSwitch", 3, "--direct", "-DMORV_NO_COMPUTED_GOTO"},
    {"TablesReentrantCodes", 4, "--token-codes --reentrant", ""},
    {"DirectReentrantCodes", 5, "--direct --token-codes --reentrant", ""},
    {"TablesTrace", 6, "", "-DMORV_TRACE"},
    {"DirectTraceReentrant", 7, "--direct --reentrant", "-DMORV_TRACE"},
    {"TablesUnexpected", 8, "", "'-DMORV_UNEXPECTED(byte, line, column)=((byte) % 3 ? \"BAD\" : 0)'"},
    {"DirectUnexpectedCodes", 9, "--direct --token-codes", "'-DMORV_UNEXPECTED(byte, line, column)=((byte) % 3)'"},
    {"TablesSanitized", 10, "", kSanitizers},
    {"DirectSanitizedReentrant", 11, "--direct --reentrant", kSanitizers},
    {"TablesWarningFree", 12, "--warning-free", "-Werror"},
    {"DirectWarningFreeReentrantCodes", 13, "--direct --warning-free --reentrant --token-codes", "-Werror"},
};

class PiecesAgainstWhole : public ::testing::TestWithParam<Variant> {};

TEST_P(PiecesAgainstWhole, SameTokensPlacesAndMessages) {
    const Variant& variant = GetParam();
    bool codes = std::string(variant.options).find("--token-codes") != std::string::npos;
    static const char* const blocks[] = {"1", "3", "65536"};
    SpecMaker maker(variant.seed + 300);
    int compared = 0;
    for (int round = 0; round < 6; round++) {
        GeneratedScanner scanner;
        std::string spec = with_pieces_main(maker.spec(), codes);
        std::string options = std::string(maker.pick(2) == 0 ? "-n -c " : "-n ") + variant.options;
        if (scanner.generate(spec, "lexer.c " + options).status != 0) continue;
        // A small first buffer makes room for the pieces often.
        Outcome built = scanner.compile(
            "lexer.c", std::string("-O1 -Wno-unused-function -DMORV_BLOCK=") + blocks[round % 3] + " " + variant.flags);
        ASSERT_EQ(built.status, 0) << spec << built.err;
        for (std::size_t length : {0, 1, 7, 60, 400, 3000}) {
            scanner.dir().write("input.txt", maker.input(length));
            Outcome whole = scanner.shell("./scanner input.txt");
            for (int most : {1, 2, 5, 64}) {
                std::string cut = std::to_string(most) + " " + std::to_string(round * 31 + most);
                Outcome pieces = scanner.shell("./scanner input.txt " + cut);
                EXPECT_EQ(pieces.out, whole.out) << spec << "input of " << length << ", cut " << cut;
                EXPECT_EQ(pieces.err, whole.err) << spec << "input of " << length << ", cut " << cut;
                EXPECT_EQ(pieces.status, whole.status) << spec << "input of " << length << ", cut " << cut;
            }
            if (::testing::Test::HasFailure()) return;
        }
        compared++;
    }
    EXPECT_GE(compared, 4) << "too few random specifications were accepted";
}

INSTANTIATE_TEST_SUITE_P(Modes, PiecesAgainstWhole, ::testing::ValuesIn(kVariants), named_by(&Variant::name));

// One rule, which a long run of its text keeps failing and taking: in pieces
// as whole, for the tables and direct code, in the default mode and
// warning-free (-Werror) in the parser modes.
TEST(PiecesOneRule, SameAsWholeInEveryMode) {
    struct Mode {
        const char* options;
        const char* flags;
    };
    const Mode modes[] = {{"-n", ""},
                          {"-n --direct", ""},
                          {"-n --warning-free --reentrant --token-codes", "-Werror"},
                          {"-n --direct --warning-free --token-codes", "-Werror"}};
    const char* const spec = "%%\n%%\nABA return \"R1\";\n%%\n";
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.options);
        GeneratedScanner scanner;
        bool codes = std::string(mode.options).find("--token-codes") != std::string::npos;
        ASSERT_EQ(scanner.generate(with_pieces_main(spec, codes), mode.options).status, 0);
        Outcome built = scanner.compile("lexer.c", std::string("-Wno-unused-function ") + mode.flags);
        ASSERT_EQ(built.status, 0) << built.err;
        scanner.dir().write("input.txt", "ABABABA\nABAB" + repeated("AB", 500) + "A\n\nAB");
        Outcome whole = scanner.shell("./scanner input.txt");
        for (const char* cut : {"1 1", "2 5", "3 9", "100 2"}) {
            Outcome pieces = scanner.shell(std::string("./scanner input.txt ") + cut);
            EXPECT_EQ(pieces.out, whole.out) << cut;
            EXPECT_EQ(pieces.err, whole.err) << cut;
            EXPECT_EQ(pieces.status, whole.status) << cut;
        }
    }
}

// ---- cost: a token in one-byte pieces costs what it costs whole

class PiecesCost : public ::testing::TestWithParam<CostCase> {};

// The cost cases' inputs, and a long identifier and a never-closed comment,
// handed in one byte at a time: twice the input costs at most 2.2 times the
// steps, for the tables and direct code, and at most twice the steps of the
// whole input (a paused walk goes on where it stopped; the table scanner's
// walks its token's bytes once more at the first pause, to go on step by
// step).
TEST_P(PiecesCost, OneBytePiecesStayLinear) {
    const CostCase& c = GetParam();
    for (const char* options : {"", " --direct"}) {
        SCOPED_TRACE(options);
        GeneratedScanner scanner;
        std::string spec = with_pieces_main(c.spec, false);
        ASSERT_EQ(scanner.generate(spec, c.options + " -n" + options).status, 0);
        Outcome compiled = scanner.compile("lexer.c", "-O2 -Wno-unused-function -DMORV_TEST_STEPS");
        ASSERT_EQ(compiled.status, 0) << compiled.err;
        long long single = steps_for(scanner, repeated(c.unit, 10000), "1 7");
        long long twice = steps_for(scanner, repeated(c.unit, 20000), "1 7");
        EXPECT_GT(single, 0);
        EXPECT_LE(twice, single * 22 / 10) << single << " steps, then " << twice;
        long long whole = steps_for(scanner, repeated(c.unit, 10000));
        EXPECT_LE(single, 2 * whole) << single << " steps in pieces, " << whole << " whole";
    }
}

std::vector<CostCase> pieces_cost_cases() {
    std::vector<CostCase> cases = cost_cases();
    cases.push_back({"LongIdentifier", kIdentifiers, "", "A"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inputs, PiecesCost, ::testing::ValuesIn(pieces_cost_cases()), cost_case_name);

// ---- the bound, misuse and the header

// A token that never ends, handed in piece after piece, stops at the bound
// with the failure MORV_TOO_LONG, its message and the scanner's buffer
// bounded; the tokens before it are listed.
TEST(PiecesBound, EndlessTokenStopsAtTheBound) {
    for (const char* options : {"-n", "-n --direct"}) {
        SCOPED_TRACE(options);
        GeneratedScanner scanner;
        ASSERT_EQ(scanner.generate(with_pieces_main(kIdentifiers, false), options).status, 0);
        ASSERT_EQ(scanner.compile("lexer.c", "-Wno-unused-function -DMORV_MAX_TOKEN=100 -DMORV_BLOCK=16").status, 0);
        scanner.dir().write("input.txt", "AB CD\n" + std::string(5000, 'X'));
        for (const char* cut : {"1 3", "7 3", "500 3"}) {
            Outcome r = scanner.shell(std::string("./scanner input.txt ") + cut);
            EXPECT_EQ(r.out,
                      "1:1-1:2\tID\tAB\n1:4-1:5\tID\tCD\nend 2:1 2\n"
                      "1:1-1:2\tID\tAB\n1:4-1:5\tID\tCD\nend 2:1 2\n")
                << cut;
            EXPECT_EQ(r.err, "2:1: token longer than 100 bytes\n2:1: token longer than 100 bytes\n") << cut;
            EXPECT_EQ(r.status, 2);
        }
    }
}

// Handing in bytes to a scanner that reads a stream, or after the end was
// marked, is refused; so is marking the end of a stream's input. A new
// stream in pieces starts afresh, also while a walk waits for more.
TEST(PiecesMisuse, RefusedWithoutInputInPieces) {
    const char* main_code = R"code(
int main(void)
{
    if (INIT_LEXER_BYTES("AB", 2) != 0) return 2;
    if (FEED_LEXER("CD", 2) != -1 || FEED_LEXER_END() != -1) return 3;
    if (LEXER() == 0 || LEXER() != 0) return 4;
    if (INIT_LEXER_PIECES() != 0 || FEED_LEXER("AB", 2) != 0 || FEED_LEXER("", 0) != 0) return 5;
    if (LEXER() != MORV_MORE_INPUT || LEXER() != MORV_MORE_INPUT) return 6;
    if (FEED_LEXER_END() != 0 || FEED_LEXER("CD", 2) != -1) return 7;
    if (LEXER() == 0 || strcmp(TRANSIT, "AB") != 0 || LEXER() != 0 || LEXER() != 0) return 8;
    /* A new stream while a walk waits for more: the old one is gone. */
    if (INIT_LEXER_PIECES() != 0 || FEED_LEXER("\nXY", 3) != 0 || LEXER() != MORV_MORE_INPUT) return 9;
    if (INIT_LEXER_PIECES() != 0 || FEED_LEXER("CD", 2) != 0 || FEED_LEXER_END() != 0) return 10;
    if (LEXER() == 0 || strcmp(TRANSIT, "CD") != 0 || LINE != 1 || COLUMN != 1 || LEXER() != 0) return 11;
    return 0;
}
)code";
    GeneratedScanner scanner;
    ASSERT_EQ(scanner.generate(kIdentifiers + std::string(main_code), "-n").status, 0);
    Outcome compiled = scanner.compile("lexer.c", "-Wno-unused-function");
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    Outcome r = scanner.shell("./scanner");
    EXPECT_EQ(r.status, 0) << r.err;
}

// Another file scans in pieces through the header of --header-file alone,
// by the real names, without a warning, as C and as C++.
TEST(PiecesHeader, DeclaresInputInPieces) {
    const char* other = R"code(#include "lexer.h"
int main(void)
{
#ifdef WITH_INSTANCE
    struct lexer_state0 *s = create_lexer0();
#define ON s,
#else
#define ON
#endif
    VALUE value;
    int tokens = 0;
    if (morv_pieces_init_lexer0(ON_ONLY_ARG) != 0 || morv_feed_init_lexer0(ON "AB C", 4) != 0) return 2;
    while ((value = lexer0(ON_ONLY_ARG)) != MORV_MORE_INPUT) tokens++;
    if (tokens != 1 || morv_feed_init_lexer0(ON "D\n", 2) != 0 || morv_feed_end_init_lexer0(ON_ONLY_ARG) != 0) return 3;
    while ((value = lexer0(ON_ONLY_ARG)) != 0) {
        if (value == MORV_MORE_INPUT) return 4;
        tokens++;
    }
    return tokens == 2 && morv_transit0(ON_ONLY_ARG)->line == 2 ? 0 : 5;
}
)code";
    struct Mode {
        const char* options;
        const char* defines;
    };
    for (Mode mode : {Mode{"-n", "-DON_ONLY_ARG= '-DVALUE=char *'"},
                      Mode{"-n --token-codes --reentrant", "-DWITH_INSTANCE -DON_ONLY_ARG=s -DVALUE=int"},
                      Mode{"-n --warning-free", "-DON_ONLY_ARG= '-DVALUE=const char *'"}}) {
        SCOPED_TRACE(mode.options);
        GeneratedScanner scanner;
        std::string spec = std::regex_replace(
            kIdentifiers, std::regex("return \"ID\""),
            std::string(mode.options).find("codes") != std::string::npos ? "return 1" : "return \"ID\"");
        ASSERT_EQ(scanner.generate(spec, std::string("lexer.c --header-file lexer.h ") + mode.options).status, 0);
        scanner.dir().write("other.c", other);
        std::string flags = std::string(" -Wall -Wextra -Werror ") + mode.defines;
        Outcome built =
            scanner.shell("cc -std=c99 -pedantic -c -w lexer.c && cc -std=c99 -pedantic" + flags +
                          " -c other.c && cc -o scanner lexer.o other.o && ./scanner && c++ -x c++" + flags +
                          " -c other.c -o other2.o && c++ -o scanner2 lexer.o other2.o && ./scanner2");
        EXPECT_EQ(built.status, 0) << built.err;
    }
}

}  // namespace
}  // namespace morv::test
