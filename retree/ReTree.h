// Room retree/: the syntax tree of one pattern, built from its token list,
// with its leaf positions, its position sets and the trace file of its
// working sequence. It may include base/ only.
//
// The syntax tree of one rule's pattern, concatenated with the end marker
// "R_REM", built from a TokenList by an operator-precedence parse. Leaves are
// numbered 1, 2, ... in pattern order; final_position is the end marker's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "base/StringList.h"
#include "retree/TreeNode.h"
#include "retree/WorkingSequence.h"

namespace morv {

class ReTree {
public:
    // Builds from a copy of tokens (the caller's list is not changed);
    // reports "[RETREE]" messages through run. root() is null when the parse
    // left no node. The trace file is the rule step's (compile/RuleTree.h).
    ReTree(RunState& run, const StringList& tokens);
    // The same from the working sequence of the tokens (working_sequence).
    ReTree(RunState& run, std::vector<Token> sequence);
    ~ReTree();  // releases the tree without recursion
    ReTree(const ReTree&) = delete;
    ReTree& operator=(const ReTree&) = delete;

    const TreeNode* root() const { return root_.get(); }
    int final_position() const { return final_position_; }
    // True when the build printed no message.
    bool quiet() const { return quiet_; }

    // The tree as "ConP(StarP(OrP(0,1)),R_REM)": kind(children), leaves by text.
    std::string shape() const;
    // The diagnostic dump of every node (no run calls it).
    std::string dump() const;

private:
    std::unique_ptr<TreeNode> root_;
    int final_position_ = 0;
    bool quiet_ = true;
};

}  // namespace morv
