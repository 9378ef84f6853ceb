// The rule compiler in-process: references and literal rules, the used-class
// list, and the members that stand for a class when it is substituted.
#include "compile/RuleCompiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "support/CaseNames.h"
#include "support/Messages.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

class RuleCompilerTest : public ::testing::Test {
protected:
    // "name rest" lines of the definitions section.
    void define(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::size_t blank = line.find(' ');
            compiler_.define(line.substr(0, blank), line.substr(blank + 1));
        }
    }

    std::string members_of(const char* name) {
        std::string text;
        for (const std::string& member : context_.definitions.lookup(name)->members)
            text += (text.empty() ? "" : " ") + member;
        return text;
    }

    std::string said() { return messages_.text(); }

    std::string tables() {
        compiler_.finish();
        return dir_.read("transit.tab");
    }

    ScratchDir dir_;
    Messages messages_;
    RunContext context_{messages_.file()};
    RuleCompiler compiler_{context_};
};

struct MembersCase {
    std::vector<std::string> definitions;
    const char* name;
    const char* members;
};

class ClassMembers : public RuleCompilerTest, public ::testing::WithParamInterface<MembersCase> {};

TEST_P(ClassMembers, StandForTheirBytes) {
    define(GetParam().definitions);
    EXPECT_EQ(members_of(GetParam().name), GetParam().members);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassMembers,
                         ::testing::Values(MembersCase{{"c [a-c]"}, "c", "a b c"},
                                           MembersCase{{"c [ \\t]"}, "c", "SpacE HtaB"},
                                           // "?" adds the empty string, which stands for no byte.
                                           MembersCase{{"c [ab]?"}, "c", "a b"},
                                           // A class named inside a class stands for that class's members.
                                           MembersCase{{"dd [0-1]", "c [ab]{dd}"}, "c", "a b 0 1"},
                                           MembersCase{{"dd [0-1]", "ee [x]{dd}", "c [ab]{ee}"}, "c", "a b x 0 1"},
                                           // A one-character name reads as the character itself.
                                           MembersCase{{"a [xy]", "c [ab]"}, "c", "a b"},
                                           // Classes named like an operator or the empty string
                                           // stand for nothing inside another class.
                                           MembersCase{{"OrP [q]", "c [a]{OrP}"}, "c", "a"},
                                           MembersCase{{"EpsiloN [q]", "c [a]{EpsiloN}"}, "c", "a"}),
                         test::named_by(&MembersCase::definitions));

TEST_F(RuleCompilerTest, ReferenceNamesTextUpToTheBrace) {
    define({"digit [0-9]", "num {digit}+"});
    EXPECT_TRUE(compiler_.compile_rule("{num}+ignored", 1));
    EXPECT_TRUE(compiler_.compile_rule("{num", 2));
    EXPECT_EQ(said(), "");
    EXPECT_FALSE(compiler_.compile_rule("{}", 3));
    EXPECT_NE(said().find("[MORV] Error: Unknown name string -  at line 0 column 8\n"), std::string::npos);
}

TEST_F(RuleCompilerTest, LongUndefinedNameIsReportedWhole) {
    std::string name(400, 'n');
    EXPECT_FALSE(compiler_.compile_rule("{" + name + "}", 1));
    EXPECT_EQ(said(), "[MORV] Error: Unknown name string - " + name + " at line 0 column 0\n");
}

TEST_F(RuleCompilerTest, UsedClassesOnceInOrderOfFirstUse) {
    define({"letter [a-z]", "digit [0-9]", "id {letter}({letter}|{digit})*", "num {digit}+", "inner [x]",
            "outer [y]{inner}"});
    EXPECT_TRUE(compiler_.compile_rule("{num}", 1));
    EXPECT_TRUE(compiler_.compile_rule("{id}", 2));
    EXPECT_TRUE(compiler_.compile_rule("{outer}", 3));  // a class named directly
    // Each class is substituted once, in that order: its members go behind
    // the state's other transitions (the start state's y), digits first.
    tables();
    std::string start = "0 y>1";
    for (char c = '0'; c <= '9'; ++c) start += std::string(" ") + c + ">2";
    for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'y') start += std::string(" ") + c + ">3";
    const std::string master = shape(compiler_.master());
    EXPECT_EQ(master.substr(0, master.find(" |")), start);
}

TEST_F(RuleCompilerTest, LiteralRulesFoldUnlessCaseSensitive) {
    EXPECT_TRUE(compiler_.compile_rule("If", 1));
    std::string tab = tables();
    EXPECT_NE(tab.find("{73, 1}, {70, 2}"), std::string::npos) << tab;  // I and F
}

TEST_F(RuleCompilerTest, CaseSensitiveLiteralKeepsItsLetters) {
    context_.run.options.no_case = false;
    EXPECT_TRUE(compiler_.compile_rule("If", 1));
    std::string tab = tables();
    EXPECT_NE(tab.find("{73, 1}, {102, 2}"), std::string::npos) << tab;  // I and f
}

TEST_F(RuleCompilerTest, OptionalClassAddsNoLetterE) {
    define({"c [ab]?", "e {c}x"});
    EXPECT_TRUE(compiler_.compile_rule("{e}", 1));
    std::string tab = tables();
    EXPECT_EQ(tab.find("{69, "), std::string::npos) << tab;
    EXPECT_NE(tab.find("{97, "), std::string::npos) << tab;
}

TEST_F(RuleCompilerTest, NestedClassIsSubstitutedByItsMembers) {
    define({"dd [0-1]", "c [ab]{dd}", "e {c}"});
    EXPECT_TRUE(compiler_.compile_rule("{e}", 1));
    std::string tab = tables();
    EXPECT_EQ(tab.find("{100, "), std::string::npos) << tab;  // no "d" for the name dd
    for (const char* pair : {"{97, 1}", "{98, 1}", "{48, 1}", "{49, 1}"})
        EXPECT_NE(tab.find(pair), std::string::npos) << pair << "\n" << tab;
}

struct StandInCase {
    const char* name;
    std::vector<std::string> definitions;
    const char* pairs;  // the whole pair table of the rule {e}, with -c
};

class NamedCharacterClass : public RuleCompilerTest, public ::testing::WithParamInterface<StandInCase> {};

// A class named like a named character replaces every label of that name
// in the classes that are substituted, wherever it is defined.
TEST_P(NamedCharacterClass, StandsInForItsLabel) {
    context_.run.options.no_case = false;
    define(GetParam().definitions);
    EXPECT_TRUE(compiler_.compile_rule("{e}", 1));
    std::string tab = tables();
    EXPECT_NE(tab.find(std::string("[][2] = {\n") + GetParam().pairs + ", 0 };"), std::string::npos) << tab;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedCharacterClass,
    ::testing::Values(
        StandInCase{"DefinedAfter", {"num1 [5 ]", "SpacE [b]", "e {num1}x"}, " {53, 1}, {98, 1}, {120, 2}"},
        StandInCase{"DefinedBefore", {"SpacE [b]", "num1 [5 ]", "e {num1}x"}, " {53, 1}, {98, 1}, {120, 2}"},
        StandInCase{"Tab", {"c [\\t]", "HtaB [xy]", "e {c}"}, " {120, 1}, {121, 1}"},
        // The class's own blank stays a blank.
        StandInCase{"Itself", {"SpacE [ b]", "e {SpacE}"}, " {32, 1}, {98, 1}"},
        // An expression definition of that name is no class.
        StandInCase{"NoClass", {"SpacE b", "c [5 ]", "e {c}"}, " {53, 1}, {32, 1}"}),
    [](const ::testing::TestParamInfo<StandInCase>& info) { return std::string(info.param.name); });

TEST_F(RuleCompilerTest, RuleWithoutRootStillTakesItsNumber) {
    define({"empty "});
    EXPECT_TRUE(compiler_.compile_rule("{empty}", 1));
    EXPECT_TRUE(compiler_.compile_rule("a", 2));
    std::string tab = tables();
    EXPECT_NE(tab.find("{65, 1}"), std::string::npos) << tab;
    EXPECT_NE(tab.find("     {2, 1, 0}, "), std::string::npos) << tab;
}

// A second rule that names a definition reuses the first one's automaton
// with its own number: both accept wherever the definition does.
TEST_F(RuleCompilerTest, RulesNamingOneDefinitionBothAccept) {
    define({"num [0-9]+"});
    for (int rule : {1, 2, 3}) EXPECT_TRUE(compiler_.compile_rule(rule == 2 ? "7" : "{num}", rule));
    compiler_.finish();
    int accepting = 0;
    for (const DState& state : compiler_.master().states) {
        if (state.final_state.empty()) continue;
        ++accepting;
        std::vector<int> marks = state.final_state.numbers();
        EXPECT_TRUE(marks == std::vector<int>({1, 2, 3}) || marks == std::vector<int>({1, 3})) << state.number;
    }
    EXPECT_EQ(accepting, 2);
}

// A state gathers each rule once, however many rules accept in it: the
// marks of 1 000 copies of one rule stay 1 000 numbers, not a square.
TEST_F(RuleCompilerTest, IdenticalRulesLeaveEachNumberOnceInEachAcceptingState) {
    define({"name [A-Z]+"});
    const int kRules = 1000;
    for (int rule = 1; rule <= kRules; rule += 2) {
        EXPECT_TRUE(compiler_.compile_rule("kk", rule));
        EXPECT_TRUE(compiler_.compile_rule("{name}", rule + 1));
    }
    compiler_.finish();
    std::vector<int> all;
    for (int rule = 1; rule <= kRules; ++rule) all.push_back(rule);
    std::vector<int> odd, even;
    for (int rule : all) (rule % 2 ? odd : even).push_back(rule);
    int accepting = 0;
    for (const DState& state : compiler_.master().states) {
        if (state.final_state.empty()) continue;
        ++accepting;
        std::vector<int> marks = state.final_state.numbers();
        std::sort(marks.begin(), marks.end());
        EXPECT_TRUE(marks == all || marks == even) << state.number << ": " << marks.size() << " marks";
    }
    EXPECT_GT(accepting, 0);
}

}  // namespace
}  // namespace morv::test

namespace morv::test {
namespace {

// A used class without a definition is an error of the specification.
TEST(RuleCompilerClasses, UnknownClassCountsAsAnError) {
    for (bool exit_on_error : {false, true}) {
        ScratchDir dir;
        std::FILE* messages = std::tmpfile();
        RunContext context(messages);
        context.run.options.exit_on_error = exit_on_error;
        RuleCompiler compiler(context);
        auto definition = std::make_unique<RegDef>("d");
        for (const char* token : {"LeftP", "ghost", "RightP"}) definition->tokens.append(token);
        definition->class_names.add_unique_text("ghost");
        context.definitions.append(std::move(definition));
        ASSERT_TRUE(compiler.compile_rule("{d}", 1));
        int status = 0;
        try {
            compiler.finish();
            status = context.run.exit_status();
        } catch (const FatalExit& exit) {
            status = exit.status;
            EXPECT_TRUE(exit_on_error);
        }
        EXPECT_EQ(status, 2);
        std::fflush(messages);
        std::rewind(messages);
        std::string said;
        for (int c; (c = std::fgetc(messages)) != EOF;) said.push_back(static_cast<char>(c));
        EXPECT_EQ(said, "[MORV] Unknown character_class name.\n");
        std::fclose(messages);
    }
}

}  // namespace
}  // namespace morv::test
