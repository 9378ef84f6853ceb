// Shared by the expression-tree tests: a scratch directory to build in (the
// rule step writes "regular.tmp" into the current one), a run whose messages
// are captured, token lists written as blank-separated texts, and position
// lists and follow tables written as "[1,2,3]" and "[2],[]".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "base/StringList.h"
#include "retree/ReTree.h"
#include "support/Messages.h"
#include "support/RunDir.h"
#include "support/Tokens.h"

namespace morv::test {

inline std::string positions(const PosList& list) {
    std::string text = "[";
    for (const TreeNode* leaf : list) {
        if (text.size() > 1) text += ',';
        text += std::to_string(leaf->position);
    }
    return text + "]";
}

inline int size_of(const PosList& list) { return static_cast<int>(std::distance(list.begin(), list.end())); }

inline bool holds(const PosList& list, int position) {
    return std::any_of(list.begin(), list.end(),
                       [position](const TreeNode* leaf) { return leaf->position == position; });
}

// Every leaf of the tree, ordered by position.
inline std::vector<const TreeNode*> leaves_of(const ReTree& tree) {
    std::vector<const TreeNode*> leaves;
    std::vector<const TreeNode*> pending;
    if (tree.root()) pending.push_back(tree.root());
    while (!pending.empty()) {
        const TreeNode* node = pending.back();
        pending.pop_back();
        if (node->position != 0) leaves.push_back(node);
        if (node->left) pending.push_back(node->left.get());
        if (node->right) pending.push_back(node->right.get());
    }
    std::sort(leaves.begin(), leaves.end(),
              [](const TreeNode* a, const TreeNode* b) { return a->position < b->position; });
    return leaves;
}

// "a=1 R_REM=2"
inline std::string leaf_numbers(const ReTree& tree) {
    std::string text;
    for (const TreeNode* leaf : leaves_of(tree)) {
        if (!text.empty()) text += ' ';
        text += std::string(leaf->op.text()) + "=" + std::to_string(leaf->position);
    }
    return text;
}

// The follow_pos of every leaf in position order: "[1,2],[]"
inline std::string follow_table(const ReTree& tree) {
    std::string text;
    for (const TreeNode* leaf : leaves_of(tree)) {
        if (!text.empty()) text += ',';
        text += positions(leaf->follow_pos);
    }
    return text;
}

struct TreeFixture : ::testing::Test {
    ScratchDir dir;
    Messages messages;
    RunState run{messages.file()};

    std::unique_ptr<ReTree> build(const std::string& tokens) {
        return std::make_unique<ReTree>(run, *tokens_of(tokens));
    }
};

}  // namespace morv::test
