// The operator-precedence parse of a working sequence into a tree. Tokens
// are shifted onto the operator stack; a reduce pops them one at a time and
// makes a leaf or an operator node on the node stack, with its position sets.
// Both stacks have their top at the back. Leaves are numbered from 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "base/Vocabulary.h"
#include "retree/LeafTable.h"
#include "retree/TreeNode.h"
#include "retree/WorkingSequence.h"

namespace morv {

class TreeParser {
public:
    explicit TreeParser(RunState& run) : run_(run) {}

    // Parses a sequence that ends with "I_REM"; the parser keeps it, since
    // the operator stack points into it. The parse ends when the sentinel
    // meets the bottom "I_REM", or at the first error in operators, which is
    // reported once. Empty-stack errors drop nodes and go on. Every error
    // counts for the run (status 2; under -e the run ends after its line).
    void parse(std::vector<Token> sequence);

    // The top of the node stack, popped; null when the stack is empty.
    std::unique_ptr<TreeNode> take_root();
    int final_position() const { return final_position_; }
    // True when the parse printed a message.
    bool reported() const { return reported_; }

    // " %s " for each token from the top down, then "..<End of Stack>..\n".
    std::string dump_op_stack() const;

private:
    void reduce();
    void make_node(const Token& token);
    void make_leaf(const Token& token);
    void make_star(const Token& token);
    void make_pair(const Token& token, const char* no_right_child, const char* no_left_child);
    std::unique_ptr<TreeNode> pop_node();

    RunState& run_;
    const Token bottom_{token::I_REM};
    std::vector<Token> sequence_;
    std::vector<const Token*> op_stack_;
    std::vector<std::unique_ptr<TreeNode>> node_stack_;
    LeafTable leaves_;
    int next_position_ = 1;
    int final_position_ = 0;
    bool reported_ = false;
};

}  // namespace morv
