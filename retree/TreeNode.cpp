#include "retree/TreeNode.h"

#include <vector>

namespace morv {

TreeNode::~TreeNode() {
    if (!left && !right) return;
    // Each node taken from the stack hands its children over first, so its
    // own destruction below finds none and returns at once.
    std::vector<std::unique_ptr<TreeNode>> pending;
    if (left) pending.push_back(std::move(left));
    if (right) pending.push_back(std::move(right));
    while (!pending.empty()) {
        std::unique_ptr<TreeNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->left) pending.push_back(std::move(node->left));
        if (node->right) pending.push_back(std::move(node->right));
    }
}

std::string TreeNode::dump() const {
    std::string text = "(op: ";
    text += op.text();
    text += ")(position: " + std::to_string(position) + ")";
    text += "(first_pos: " + first_pos.dump() + ")";
    text += "(last_pos: " + last_pos.dump() + ")";
    text += "(follow_pos: " + follow_pos.dump() + ")";
    return text;
}

}  // namespace morv
