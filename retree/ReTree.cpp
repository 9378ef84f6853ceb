#include "retree/ReTree.h"

#include <utility>
#include <vector>

#include "retree/TreeParser.h"

namespace morv {

ReTree::ReTree(RunState& run, const StringList& tokens) : ReTree(run, working_sequence(tokens)) {}

ReTree::ReTree(RunState& run, std::vector<Token> sequence) {
    TreeParser parser(run);
    parser.parse(std::move(sequence));
    root_ = parser.take_root();
    final_position_ = parser.final_position();
    quiet_ = !parser.reported();
}

// root_'s destructor releases the tree with an explicit stack.
ReTree::~ReTree() = default;

std::string ReTree::shape() const {
    if (!root_) return "";
    // Pending work, last first: a node to print, or a text (")" or ",").
    struct Step {
        const TreeNode* node;
        const char* text;
    };
    std::string text;
    std::vector<Step> pending{{root_.get(), nullptr}};
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        if (!step.node) {
            text += step.text;
            continue;
        }
        text += step.node->op.text();
        if (!step.node->left && !step.node->right) continue;
        text += '(';
        pending.push_back({nullptr, ")"});
        if (step.node->right) {
            pending.push_back({step.node->right.get(), nullptr});
            pending.push_back({nullptr, ","});
        }
        if (step.node->left) pending.push_back({step.node->left.get(), nullptr});
    }
    return text;
}

// Each node on a line of its own, indented three blanks per level behind a
// branch mark (0xC3 in code page 437); a node's right subtree comes before
// its left one.
std::string ReTree::dump() const {
    std::string text;
    std::vector<std::pair<const TreeNode*, int>> pending;
    if (root_) pending.emplace_back(root_.get(), 0);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        text += '\n';
        text.append(3 * static_cast<std::size_t>(depth), ' ');
        text += '\xC3';
        text += node->dump();
        if (node->left) pending.emplace_back(node->left.get(), depth + 1);
        if (node->right) pending.emplace_back(node->right.get(), depth + 1);
    }
    return text + "\n final_position: " + std::to_string(final_position_) + " \n";
}

}  // namespace morv
