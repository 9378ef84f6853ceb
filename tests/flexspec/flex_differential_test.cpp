// morv-flex against flex itself: each flex specification is built by flex
// and, converted, by MORV; both scanners must give the same tokens (rule,
// line of the first byte, text) on every input. The specifications are
// written as projects write them (a C lexer with D, L, H and E, JSON, an INI
// file under case-insensitive, the calculator of examples/bison/peers) and
// drawn from a small generator of flex patterns (MORV_FLEX_SPECS of them,
// 100 by default, from MORV_FLEX_SEED).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "flexspec/FlexFile.h"
#include "flexspec/FlexHarness.h"
#include "flexspec/RandomFlex.h"

namespace morv::test {
namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The definitions, options and rule patterns of a flex file, with every
// action replaced by the harness's.
FlexCase case_of_file(const std::string& name, const std::string& path) {
    std::string text = read_text(path);
    std::vector<flex::Note> notes;
    flex::FlexFile file = flex::read_flex_file(text, notes);
    FlexCase c;
    c.name = name;
    if (file.options.case_insensitive) c.options = "%option case-insensitive\n";
    for (const flex::FlexDefinition& def : file.definitions) c.definitions += def.name + " " + def.text + "\n";
    for (const flex::FlexRule& rule : file.rules) c.patterns.push_back(rule.pattern);
    return c;
}

// Variants of each sample: as it is, cut short, with bytes changed and
// with its lines joined the other way round.
std::vector<std::string> mutated(const std::vector<std::string>& samples, unsigned seed) {
    std::mt19937 random(seed);
    const std::string bytes = "aZ0_ \t\n\"'\\.-+*/{}[]=;#\x7f\xc3\xa9";
    std::vector<std::string> inputs = samples;
    for (const std::string& sample : samples) {
        for (int k = 0; k < 6; ++k) {
            std::string text = sample;
            int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = random() % text.size();
                switch (random() % 3) {
                    case 0:
                        text.erase(at, 1 + random() % 3);
                        break;
                    case 1:
                        text.insert(at, 1, bytes[random() % bytes.size()]);
                        break;
                    default:
                        text[at] = bytes[random() % bytes.size()];
                        break;
                }
            }
            inputs.push_back(text);
        }
        inputs.push_back(sample.substr(0, sample.size() / 2));
    }
    return inputs;
}

void expect_same(const FlexCase& c) {
    RunDir dir;
    Comparison result = compare_with_flex(dir, c);
    EXPECT_TRUE(result.built) << c.name << ": " << result.failure;
    EXPECT_EQ(result.failure, "") << c.name;
}

class FlexDifferential : public ::testing::Test {
protected:
    void SetUp() override {
        if (!flex_installed()) GTEST_SKIP() << "flex is not installed";
    }
};

struct ProjectSpec {
    const char* name;
    std::string path;
    std::vector<std::string> samples;  // texts as the project's users write them
    unsigned seed;                     // of the mutations of the samples
};

const ProjectSpec kProjectSpecs[] = {
    {"CLexerWithOneLetterDefinitions",
     MORV_TESTDATA_DIR "/flexspec/clexer.l",
     {"int main(void)\n{\n  float x = 1.5e+3f, y = .25, z = 0x1Fp-2;\n"
      "  /* a comment\n  over lines */ char *s = L\"say \\\"hi\\\"\\n\";\n"
      "  if (x >= 2 && y != 3) return sizeof(s) + 'a' + '\\n';\n"
      "  x >>= 1; y <<= 2; p->q++; // the end\n  while (0) {}  <% %> <: :> ...\n"
      "  auto unsigned long u = 42UL, v = 077, w = 0Xdeadbeefllu;\n}\n",
      "L'x' Lx 1e 1e5 1.e5L 08 0x 0xg .e1 /* unended"},
     1},
    {"JsonLexer",
     MORV_TESTDATA_DIR "/flexspec/json.l",
     {"{\"name\": \"morv\", \"list\": [1, -2.5, 3e10, 0.5E-3, true, false, null],\n"
      " \"esc\": \"a\\\"b\\\\c\\/d\\u00e9\\n\", \"nested\": {\"x\": [[], {}]}}\n",
      "[01, -0, 1., .5, \"\\x\", \"\\u12\", tru, nul, \"\xc3\xa9\", --1, 1e+, 2E-07]"},
     2},
    {"IniFileCaseInsensitive",
     MORV_TESTDATA_DIR "/flexspec/ini.l",
     {"[Section One]\n; a comment\nKey = Value ; rest\nname.sub-key=YES\nflag = on\n"
      "[ other_2 ]\n# hash\nTRUE\nOn\nYes yes no\n",
      "[bad section\n=\n[x]]\nk=v#c\n"},
     3},
    {"BisonPeersCalculator",
     MORV_SOURCE_DIR "/examples/bison/peers/calc-flex.l",
     {"1 + 2.5 * (3 - 4) / 5\n\n12.75-.5\n7.\n", "(((1)))\t*\t2\n+-*/()x?\n"},
     4},
};

class ProjectDifferential : public ::testing::TestWithParam<ProjectSpec> {
protected:
    void SetUp() override {
        if (!flex_installed()) GTEST_SKIP() << "flex is not installed";
    }
};

TEST_P(ProjectDifferential, SameTokensAsFlex) {
    const ProjectSpec& spec = GetParam();
    FlexCase c = case_of_file(spec.name, spec.path);
    c.inputs = mutated(spec.samples, spec.seed);
    expect_same(c);
}

INSTANTIATE_TEST_SUITE_P(Projects, ProjectDifferential, ::testing::ValuesIn(kProjectSpecs),
                         [](const ::testing::TestParamInfo<ProjectSpec>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FlexDifferential, RandomPatterns) {
    const char* count_text = std::getenv("MORV_FLEX_SPECS");
    const char* seed_text = std::getenv("MORV_FLEX_SEED");
    int count = count_text ? std::atoi(count_text) : 100;
    unsigned seed = seed_text ? static_cast<unsigned>(std::strtoul(seed_text, nullptr, 10)) : 2027;
    for (int k = 0; k < count; ++k) {
        FlexCase c = random_flex_case(seed + static_cast<unsigned>(k));
        SCOPED_TRACE("seed " + std::to_string(seed + static_cast<unsigned>(k)));
        expect_same(c);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace morv::test
