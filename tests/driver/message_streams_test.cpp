// The two message streams of an in-process run: the "[MORV] ..." messages go
// to the stream run_with is given, and what stands apart from them (the
// "morv: ..." lines, warnings, the editor form, --try's complaints) to the
// second one, where a program that runs morv in-process can read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Run.h"
#include "support/Messages.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

const char* const kTwoRules = "%%\n%%\nabcdefgh return \"A\";\nabxyz return \"B\";\n%%\n";
const char* const kUnusedDefinition = "%%\nunused [a]\n%%\nabc return \"A\";\n%%\n";
const char* const kUnknownName = "%%\n%%\n{nope} return \"A\";\n%%\n";

struct Case {
    const char* name;
    const char* spec;
    std::vector<std::string> options;
    const char* messages;
    const char* errors;
    int status;
};

const Case kCases[] = {
    {"MaxStates",
     kTwoRules,
     {"out.c", "--max-states", "5"},
     "",
     "morv: error: the automaton has 9 states after rule 1, more than --max-states 5\n"
     "morv: the largest rules so far:\n"
     "    rule 1 abcdefgh (line 3): 9 states, 8 transitions, +9 in the master\n",
     2},
    {"DiffWithAnotherTool",
     kTwoRules,
     {"--diff", "spec.l", "--stats"},
     "",
     "morv: error: --diff compares two specifications and writes nothing else; --stats does not go with it\n",
     2},
    {"Warning",
     kUnusedDefinition,
     {"out.c", "-c"},
     "",
     "spec.l:2:1: warning: definition \"unused\" is used by no rule, directly or through other definitions\n",
     0},
    {"EditorForm",
     kUnknownName,
     {"out.c", "--gnu-messages"},
     "[MORV] Error: Unknown name string - nope at line 3 column 0\n",
     "spec.l:3:1: error: Unknown name string - nope\n",
     2},
    {"TryInputMissing",
     kTwoRules,
     {"--try", "missing.txt"},
     "",
     "cannot open missing.txt: No such file or directory\n",
     1},
};

TEST(MessageStreams, EachMessageReachesItsStreamInProcess) {
    for (const Case& c : kCases) {
        ScratchDir dir;
        dir.write_skeletons();
        dir.write("spec.l", c.spec);
        std::vector<std::string> args{"morv", "spec.l"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        Messages messages, errors;
        const int status = run_with(static_cast<int>(args.size()), argv.data(), messages.file(), errors.file());
        EXPECT_EQ(messages.text(), c.messages) << c.name;
        EXPECT_EQ(errors.text(), c.errors) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
    }
}

}  // namespace
}  // namespace morv::test
