#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dfa/DfaText.h"
#include "dfa/LiteralDfa.h"

namespace morv::test {
namespace {

class LiteralDfaTest : public InTempDir {
protected:
    // The automaton of the literal as the rule compiler's tree gives it.
    std::unique_ptr<Dfa> from_tree(const std::string& text, int rule_number) {
        StringList tokens;
        tokens.append("LeftP");
        for (char c : text) tokens.append(std::make_unique<String>(c));
        tokens.append("RightP");
        return rule_dfa(tokens, rule_number);
    }
};

// The chain is the tree's automaton, with its labels made of one byte as
// the tree's are: texts with repeated bytes, operator characters, blanks,
// bytes above 127, one byte.
TEST_F(LiteralDfaTest, ChainIsTheAutomatonOfTheTree) {
    const std::string texts[] = {"x", "KQQU", "aaaa", "*|()+?", " \t\n", "\x80\xff\x01", "==", "ab\\\"c"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(escaped(text));
        std::unique_ptr<Dfa> chain = build_literal_dfa(text, 7);
        std::unique_ptr<Dfa> tree = from_tree(text, 7);
        EXPECT_EQ(shape(*chain), shape(*tree));
        EXPECT_EQ(chain->Total_dfa, tree->Total_dfa);
        ASSERT_EQ(chain->states.size(), tree->states.size());
        for (std::size_t s = 0; s < chain->states.size(); ++s)
            for (std::size_t k = 0; k < chain->states[s].Table.size(); ++k)
                EXPECT_EQ(chain->states[s].Table.is_byte(k), tree->states[s].Table.is_byte(k));
    }
}

TEST_F(LiteralDfaTest, TakesTextsWithoutNulOnly) {
    EXPECT_TRUE(is_chain_literal("if"));
    EXPECT_FALSE(is_chain_literal(""));
    EXPECT_FALSE(is_chain_literal(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace morv::test
