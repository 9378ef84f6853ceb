"""The benchmark's texts: the token language in its three forms (MORV, flex,
re2c), the C-like input it is scanned on, and the specifications of the
growth shapes. Everything comes from fixed seeds, so two runs on any machine
write the same bytes."""

import random

C_KEYWORDS = """auto break case char const continue default do double else enum
extern float for goto if int long register return short signed sizeof static
struct switch typedef union unsigned void volatile while""".upper().split()

# The 17 operators, each with the name it is known by in the tables below.
OPERATORS = ["+", "-", "*", "/", "=", "==", "!=", "<", "<=", ">", ">=",
             "(", ")", "{", "}", ";", ","]

# A specification line holds at most this many characters.
LINE_LIMIT = 254


def random_words(count, seed=2026, exclude=()):
    """Distinct upper-case words of 3 to 10 letters; the first k words are
    the same for every count >= k, so each list is a prefix of the next."""
    rng = random.Random(seed)
    seen = set(exclude)
    words = []
    while len(words) < count:
        word = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                       for _ in range(rng.randint(3, 10)))
        if word not in seen:
            seen.add(word)
            words.append(word)
    return words


def keyword_set(name):
    """The keywords of a language: "c32" or "kwK"."""
    if name == "c32":
        return list(C_KEYWORDS)
    return random_words(int(name[2:]), exclude=C_KEYWORDS)


# Token kinds, the same numbers in all three forms: keyword i is i + 1, then
# identifier, number and the operators; 0 is the end of the input.
def kinds(keywords):
    first = len(keywords) + 1
    return first, first + 1, {op: first + 2 + i for i, op in enumerate(OPERATORS)}


def c_main(next_token, prelude="", folded=("kind",)):
    """A main that counts the tokens and folds their kinds (or each of the
    expressions in folded, per token) into a checksum."""
    folds = "".join(f"        sum = sum * 31 + (unsigned long long){value};\n" for value in folded)
    return f"""int main(void)
{{
    unsigned long long count = 0, sum = 0;
    int kind;
{prelude}    while ((kind = {next_token}) > 0) {{
        count++;
{folds}    }}
    if (kind < 0) {{
        fprintf(stderr, "unexpected input after %llu tokens\\n", count);
        return 1;
    }}
    printf("%llu tokens, checksum %llu\\n", count, sum);
    return 0;
}}
"""


def morv_spec(keywords):
    """The language for morv -c -n: literal keyword and operator rules, the
    rest through definitions. An action returns a pointer into kinds_of, so
    the kind costs no work to recover."""
    ident, number, ops = kinds(keywords)
    total = ops[","] + 1
    lines = ["#include <stdio.h>", f"static char kinds_of[{total}];", "%%",
             "letter [A-Za-z_]", "digit [0-9]", "ident {letter}({letter}|{digit})*",
             "number {digit}+", "white [ \\t\\n]+", "lbrace \\{", "%%"]
    lines += [f"{word} return kinds_of + {i + 1};" for i, word in enumerate(keywords)]
    lines += [f"{{ident}} return kinds_of + {ident};",
              f"{{number}} return kinds_of + {number};", "{white}"]
    for op in OPERATORS:
        pattern = "{lbrace}" if op == "{" else op
        lines.append(f"{pattern} return kinds_of + {ops[op]};")
    lines.append("%%")
    body = c_main("next_kind()")
    lines += ["static int next_kind(void)", "{", "    char *value = LEXER();",
              "    return value != 0 ? (int)(value - kinds_of) : 0;", "}"]
    lines += body.splitlines()
    return "\n".join(lines) + "\n"


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def flex_spec(keywords):
    ident, number, ops = kinds(keywords)
    lines = ["%option noyywrap nounput noinput", "%{", "#include <stdio.h>", "%}", "%%"]
    lines += [f"{c_string(word)} return {i + 1};" for i, word in enumerate(keywords)]
    lines += [f"[A-Za-z_][A-Za-z0-9_]* return {ident};",
              f"[0-9]+ return {number};", "[ \\t\\n]+ ;"]
    lines += [f"{c_string(op)} return {ops[op]};" for op in OPERATORS]
    lines += [". return -1;", "%%"]
    return "\n".join(lines) + "\n" + c_main("yylex()")


# re2c reads through a 64 KiB buffer refilled by YYFILL; at the end of the
# input YYMAXFILL NUL bytes are appended (the padding scheme), and the NUL
# rule tells the padding from a NUL in the input.
RE2C_HEAD = """#include <stdio.h>
#include <string.h>
/*!max:re2c*/
#define BUFFER_SIZE 65536

static struct {
    unsigned char buffer[BUFFER_SIZE + YYMAXFILL];
    unsigned char *limit, *cursor, *token;
    int eof;
} in;

static int fill(size_t need)
{
    size_t spare;
    if (in.eof) return 1;
    spare = (size_t)(in.token - in.buffer);
    if (spare < need) return 2;
    memmove(in.buffer, in.token, (size_t)(in.limit - in.token));
    in.limit -= spare;
    in.cursor -= spare;
    in.token -= spare;
    in.limit += fread(in.limit, 1, spare, stdin);
    if (in.limit < in.buffer + BUFFER_SIZE) {
        in.eof = 1;
        memset(in.limit, 0, YYMAXFILL);
        in.limit += YYMAXFILL;
    }
    return 0;
}

static int next_kind(void)
{
loop:
    in.token = in.cursor;
    /*!re2c
    re2c:define:YYCTYPE = "unsigned char";
    re2c:define:YYCURSOR = in.cursor;
    re2c:define:YYLIMIT = in.limit;
    re2c:define:YYFILL = "if (fill(@@) != 0) return -1;";
    re2c:define:YYFILL:naked = 1;
    [\\x00] { return in.token == in.limit - YYMAXFILL ? 0 : -1; }
"""


def re2c_spec(keywords):
    ident, number, ops = kinds(keywords)
    lines = [RE2C_HEAD.rstrip("\n")]
    lines += [f"    {c_string(word)} {{ return {i + 1}; }}" for i, word in enumerate(keywords)]
    lines += [f"    [A-Za-z_][A-Za-z0-9_]* {{ return {ident}; }}",
              f"    [0-9]+ {{ return {number}; }}",
              "    [ \\t\\n]+ { goto loop; }"]
    lines += [f"    {c_string(op)} {{ return {ops[op]}; }}" for op in OPERATORS]
    lines += ["    * { return -1; }", "    */", "}", ""]
    prelude = ("    in.limit = in.buffer + BUFFER_SIZE;\n"
               "    in.cursor = in.token = in.limit;\n"
               "    if (fill(1) != 0) return 1;\n")
    return "\n".join(lines) + c_main("next_kind()", prelude)


FLOOR = """#include <stdio.h>
#include <unistd.h>
/* Reads standard input in 64 KiB blocks and does nothing else. */
int main(void)
{
    static char block[65536];
    unsigned long long total = 0;
    ssize_t got;
    while ((got = read(0, block, sizeof block)) > 0) total += (unsigned long long)got;
    printf("%llu bytes\\n", total);
    return 0;
}
"""


def identifier_pool(size, taken, seed=99):
    """Names that are no keyword in any letter case."""
    rng = random.Random(seed)
    first = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"
    rest = first + "0123456789"
    pool, seen = [], set()
    while len(pool) < size:
        name = rng.choice(first) + "".join(rng.choice(rest) for _ in range(rng.randint(2, 11)))
        if name not in seen and name.upper() not in taken:
            seen.add(name)
            pool.append(name)
    return pool


def write_input(path, keywords, megabytes, never_keywords, seed=7):
    """C-like lines of 1 to 14 tokens, one blank between tokens: about 20%
    keywords, 32% identifiers from a pool of 20 000 names, 8% numbers and 40%
    operators. The same seed gives the same shape for every keyword set."""
    rng = random.Random(seed)
    names = identifier_pool(20000, never_keywords)
    numbers = [str(rng.randint(0, 10 ** rng.randint(1, 6))) for _ in range(5000)]
    target = int(megabytes * 1000000)
    pools = [keywords, names, numbers, OPERATORS]
    written = 0
    with open(path, "w") as out:
        while written < target:
            kinds_of_tokens = rng.choices(range(4), weights=[20, 32, 8, 40], k=70000)
            tokens = [rng.choice(pools[kind]) for kind in kinds_of_tokens]
            lines, at = [], 0
            while at < len(tokens):
                width = rng.randint(1, 14)
                lines.append(" ".join(tokens[at:at + width]))
                at += width
            text = "\n".join(lines) + "\n"
            out.write(text)
            written += len(text)


# ---- growth shapes: (name, N values, generator returning the specification)

def alternation_chain(n):
    """One rule naming an alternation of n words, built as a chain of
    definitions that each add about 25 words to the one before (fewer when
    25 would not fit into one line)."""
    words = random_words(n, seed=11)
    lines, previous, at = ["%%"], None, 0
    while at < n:
        name = f"a{len(lines) - 1}"
        line = name + " " + ("" if previous is None else "{" + previous + "}|") + words[at]
        taken = 1
        while taken < 25 and at + taken < n and len(line) + 1 + len(words[at + taken]) <= LINE_LIMIT:
            line += "|" + words[at + taken]
            taken += 1
        lines.append(line)
        previous, at = name, at + taken
    lines += ["%%", "{" + previous + '} return "W";', "%%"]
    return lines


def own_classes(n):
    """n rules, each beginning with a class of its own."""
    rng = random.Random(12)
    words = random_words(n, seed=13)
    lines = ["%%"]
    for i in range(n):
        members = "".join(sorted(rng.sample("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3)))
        lines += [f"c{i} [{members}]", f"r{i} {{c{i}}}{words[i]}"]
    lines.append("%%")
    lines += ["{r%d} return \"R\";" % i for i in range(n)]
    return lines + ["%%"]


def many_definitions(n):
    """n definitions, each a word of its own named by a rule of its own."""
    words = random_words(n, seed=14)
    lines = ["%%"] + [f"d{i} {word}" for i, word in enumerate(words)] + ["%%"]
    lines += ["{d%d} return \"D\";" % i for i in range(n)]
    return lines + ["%%"]


def identical_rules(n):
    return ["%%", "%%"] + ['kk return "K";'] * n + ["%%"]


def reference_rules(n):
    lines = ["%%", "letter [A-Za-z_]", "digit [0-9]", "name {letter}({letter}|{digit})*", "%%"]
    return lines + ['{name} return "N";'] * n + ["%%"]


def definition_chain(n):
    """n definitions, each the one before followed by one more letter."""
    lines = ["%%", "d0 A"]
    lines += ["d%d {d%d}%s" % (i, i - 1, chr(65 + i % 26)) for i in range(1, n)]
    return lines + ["%%", "{d%d} return \"C\";" % (n - 1), "%%"]


SHAPES = [
    ("alternation of N words (chain of definitions)", "alternation", [1000, 5000, 20000], alternation_chain),
    ("N rules, each beginning with a class of its own", "classes", [500, 1000, 2500], own_classes),
    ("N definitions, each named by its own rule", "definitions", [10000, 40000], many_definitions),
    ('N identical rules `kk return "K";`', "identical", [16000], identical_rules),
    ('N rules `{name} return "N";`', "references", [100000], reference_rules),
    ("chain of N definitions, each naming the one before", "chain", [4000], definition_chain),
]


def shape_text(generate, n):
    lines = generate(n)
    longest = max(len(line) for line in lines)
    if longest > LINE_LIMIT:
        raise ValueError(f"a line of {longest} characters")
    return "\n".join(lines) + "\n"


# ---- the same job: what a parser gets from every scanner per token
#
# Every scanner of this track hands out per token its value, its text
# NUL-terminated, and the line and column of its first byte (from 1; every byte
# is one column, a line feed starts the next line), counted in unsigned 64 bits
# and handed out as an int that stops at INT_MAX; it calls a function chosen
# by the rule number for every token, white space included (which gives 0 and
# is skipped). The main folds value, line and column of every token into the
# checksum.

def rule_values(keywords):
    """(rule number, value) of every rule in the order written: keywords,
    identifier, number, white space (value 0), operators."""
    ident, number, ops = kinds(keywords)
    values = [i + 1 for i in range(len(keywords))] + [ident, number, 0]
    values += [ops[op] for op in OPERATORS]
    return list(enumerate(values, start=1))


def rule_action(keywords):
    """The peers' action function: the value of the rule that matched, 0 for
    white space. Like MORV's, it is an external function in the scanner's own
    file, called with the rule number."""
    lines = ["int rule_action(int rule)", "{", "    switch (rule) {"]
    lines += [f"    case {rule}: return {value};" for rule, value in rule_values(keywords)]
    lines += ["    default: return -1;", "    }", "}", ""]
    return "\n".join(lines)


def samejob_main(next_token, line, column, prelude=""):
    """A main that folds value, line and column of every token into a checksum."""
    return c_main(next_token, prelude, ("kind", line, column))


# MORV's scanner does all of it itself: LEXER returns the action's value,
# TRANSIT is the text, LINE and COLUMN the position. Only the interface is
# used, so any scanner MORV writes (whatever its options) fits this main.
MORV_SAMEJOB_NEXT = """static int next_kind(void)
{
    char *value = LEXER();
    return value != 0 ? (int)(value - kinds_of) : 0;
}
"""


def samejob_morv_spec(keywords):
    """morv_spec's rules (every action returns a pointer into kinds_of) with a
    main that reads LINE and COLUMN after every token."""
    head, _, _ = morv_spec(keywords).partition("static int next_kind(void)")
    return head + MORV_SAMEJOB_NEXT + samejob_main("next_kind()", "LINE", "COLUMN")


# flex: yylineno counts the lines (flex searches the text of a rule that can
# match a line feed); YY_USER_ACTION, which runs before every action, takes
# the token's position and moves the column on. flex keeps yytext
# NUL-terminated itself, holding the byte behind it. Every rule but the last
# shares one action (flex's "|"), which calls rule_action with the number of
# the rule that matched (flex's yy_act).
FLEX_SAMEJOB_HEAD = r"""%option noyywrap nounput noinput yylineno
%{
#include <stdio.h>
#include <limits.h>
int rule_action(int rule);
static unsigned long long line = 1, column = 1; /* position of the next byte */
static int seen_lineno = 1;                      /* yylineno when line was last moved */
static int token_line, token_column;             /* the token's position for the parser */
static int saturated(unsigned long long count)
{
    return count > (unsigned long long)INT_MAX ? INT_MAX : (int)count;
}
#define YY_USER_ACTION \
    token_line = saturated(line); \
    token_column = saturated(column); \
    if (yylineno != seen_lineno) { \
        const char *feed = yytext + yyleng; \
        while (feed[-1] != '\n') feed--; \
        line += (unsigned)yylineno - (unsigned)seen_lineno; \
        seen_lineno = yylineno; \
        column = 1 + (unsigned long long)(yytext + yyleng - feed); \
    } else { \
        column += (unsigned long long)yyleng; \
    }
%}
"""

FLEX_SAMEJOB_ACTION = "{ int value = rule_action(yy_act); if (value != 0) return value; }"


def rule_patterns(keywords):
    """The patterns of flex and re2c, rule by rule in the order of rule_values."""
    patterns = [c_string(word) for word in keywords]
    patterns += ["[A-Za-z_][A-Za-z0-9_]*", "[0-9]+", "[ \\t\\n]+"]
    return patterns + [c_string(op) for op in OPERATORS]


def samejob_flex_spec(keywords):
    patterns = rule_patterns(keywords)
    lines = [FLEX_SAMEJOB_HEAD.rstrip("\n"), "%%"]
    lines += [f"{pattern} |" for pattern in patterns[:-1]]
    lines += [f"{patterns[-1]} {FLEX_SAMEJOB_ACTION}", ". return -1;", "%%"]
    return "\n".join(lines) + "\n" + rule_action(keywords) + \
        samejob_main("yylex()", "token_line", "token_column")


def replaced(text, old, new):
    """text with old replaced by new; old must be there."""
    if old not in text:
        raise ValueError(f"the text to change is not there: {old!r}")
    return text.replace(old, new)


# re2c: the buffer and refill of RE2C_HEAD, plus the held byte. Each action
# sets the rule number and goes to one of two tails: "flat" moves the column
# on by the length, "lines" (white space, the only rule that can match a line
# feed) counts line feeds byte by byte. Both take the token's position first.
# Then the text is NUL-terminated in the buffer (the byte behind it held
# aside and put back before the next token is scanned) and rule_action gives
# the value.
RE2C_SAMEJOB_STATE = """    unsigned char *held, held_byte; /* the NUL that ends the text, and the byte it stands for */
    int eof;
} in;
int rule_action(int rule);
static unsigned long long line = 1, column = 1; /* position of the next byte */
static int token_line, token_column;             /* the token's position for the parser */
static const char *token_text;                   /* the token's text, NUL-terminated */
static int saturated(unsigned long long count)
{
    return count > (unsigned long long)INT_MAX ? INT_MAX : (int)count;
}"""

RE2C_SAMEJOB_START = """static int next_kind(void)
{
    int rule, value;
    const unsigned char *p;
loop:
    *in.held = in.held_byte;
    in.token = in.cursor;
"""

RE2C_SAMEJOB_HEAD = replaced(replaced(replaced(
    RE2C_HEAD, "#include <string.h>\n", "#include <string.h>\n#include <limits.h>\n"),
    "    int eof;\n} in;", RE2C_SAMEJOB_STATE),
    "static int next_kind(void)\n{\nloop:\n    in.token = in.cursor;\n", RE2C_SAMEJOB_START)

RE2C_SAMEJOB_TAIL = """lines:
    token_line = saturated(line);
    token_column = saturated(column);
    for (p = in.token; p < in.cursor; p++) {
        if (*p == '\\n') {
            line++;
            column = 1;
        } else {
            column++;
        }
    }
    goto matched;
flat:
    token_line = saturated(line);
    token_column = saturated(column);
    column += (unsigned long long)(in.cursor - in.token);
matched:
    token_text = (const char *)in.token;
    in.held = in.cursor;
    in.held_byte = *in.cursor;
    *in.cursor = 0;
    value = rule_action(rule);
    if (value != 0) return value;
    goto loop;
}
"""


def samejob_re2c_spec(keywords):
    lines = [RE2C_SAMEJOB_HEAD.rstrip("\n")]
    white = next(rule for rule, value in rule_values(keywords) if value == 0)
    for rule, pattern in enumerate(rule_patterns(keywords), start=1):
        tail = "lines" if rule == white else "flat"
        lines.append(f"    {pattern} {{ rule = {rule}; goto {tail}; }}")
    lines += ["    * { return -1; }", "    */", RE2C_SAMEJOB_TAIL]
    prelude = ("    in.limit = in.buffer + BUFFER_SIZE;\n"
               "    in.cursor = in.token = in.limit;\n"
               "    in.held = &in.held_byte;\n"
               "    if (fill(1) != 0) return 1;\n")
    return "\n".join(lines) + rule_action(keywords) + \
        samejob_main("next_kind()", "token_line", "token_column", prelude)
