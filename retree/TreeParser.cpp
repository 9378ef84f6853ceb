#include "retree/TreeParser.h"

#include "retree/PositionSets.h"

namespace morv {

void TreeParser::parse(std::vector<Token> sequence) {
    sequence_ = std::move(sequence);
    op_stack_.assign(1, &bottom_);
    next_position_ = 1;
    for (std::size_t next = 0; next < sequence_.size();) {
        const Token& incoming = sequence_[next];
        const Token& top = *op_stack_.back();
        if (top.kind == TokenKind::sentinel && incoming.kind == TokenKind::sentinel) return;
        switch (relation(top.kind, incoming.kind)) {
            case Relation::shift:
            case Relation::match:
                op_stack_.push_back(&incoming);
                ++next;
                break;
            case Relation::reduce:
                reduce();
                break;
            case Relation::error:
                // Neither token can move, so the parse ends with what it has made.
                reported_ = true;
                run_.say("[RETREE] Error in operators: %s %s \n", top.text.text(), incoming.text.text());
                run_.count_error();
                return;
        }
    }
}

// Pops until the token left on top would shift the one just popped. A match
// does not stop it: popping a "RightP" pops the "LeftP" under it as well.
// The bottom "I_REM" shifts every token it can hold, so it is never popped.
void TreeParser::reduce() {
    while (op_stack_.size() > 1) {
        const Token& popped = *op_stack_.back();
        op_stack_.pop_back();
        make_node(popped);
        if (relation(op_stack_.back()->kind, popped.kind) == Relation::shift) return;
    }
}

void TreeParser::make_node(const Token& token) {
    switch (token.kind) {
        case TokenKind::operand:
            make_leaf(token);
            break;
        case TokenKind::star:
            make_star(token);
            break;
        case TokenKind::alternation:
            make_pair(token, "[RETREE] Error: empty stack in init '|' right_child\n",
                      "[RETREE] Error: empty stack in init '|' left_child\n");
            break;
        case TokenKind::concatenation:
            make_pair(token, "[RETREE] Error: empty stack in init '.' right_child\n",
                      "[RETREE] Error: empty stack in init '.' left_child\n");
            break;
        default:
            break;  // parentheses and the sentinel only group
    }
}

void TreeParser::make_leaf(const Token& token) {
    auto leaf = std::make_unique<TreeNode>(token.text);
    leaf->position = next_position_++;
    set_leaf_sets(*leaf);
    if (leaf->op.equals(token::R_REM)) final_position_ = leaf->position;
    leaves_.add(*leaf);
    node_stack_.push_back(std::move(leaf));
}

void TreeParser::make_star(const Token& token) {
    std::unique_ptr<TreeNode> child = pop_node();
    if (!child) {
        reported_ = true;
        run_.say_text("[RETREE] Error: empty stack in init '*' left_child");
        run_.count_error();
        return;
    }
    auto star = std::make_unique<TreeNode>(token.text);
    star->left = std::move(child);
    set_star_sets(*star, leaves_);
    node_stack_.push_back(std::move(star));
}

// An alternation or a concatenation; the right child is on top. A missing
// child is reported and the node not made; a child already popped is dropped.
void TreeParser::make_pair(const Token& token, const char* no_right_child, const char* no_left_child) {
    std::unique_ptr<TreeNode> right = pop_node();
    if (!right) {
        reported_ = true;
        run_.say_text(no_right_child);
        run_.count_error();
        return;
    }
    std::unique_ptr<TreeNode> left = pop_node();
    if (!left) {
        reported_ = true;
        run_.say_text(no_left_child);
        run_.count_error();
        return;
    }
    auto node = std::make_unique<TreeNode>(token.text);
    node->left = std::move(left);
    node->right = std::move(right);
    if (token.kind == TokenKind::alternation) set_alternation_sets(*node);
    else set_concatenation_sets(*node, leaves_);
    node_stack_.push_back(std::move(node));
}

std::unique_ptr<TreeNode> TreeParser::pop_node() {
    if (node_stack_.empty()) return nullptr;
    std::unique_ptr<TreeNode> node = std::move(node_stack_.back());
    node_stack_.pop_back();
    return node;
}

std::unique_ptr<TreeNode> TreeParser::take_root() { return pop_node(); }

std::string TreeParser::dump_op_stack() const {
    std::string text;
    for (auto it = op_stack_.rbegin(); it != op_stack_.rend(); ++it) {
        text += ' ';
        text += (*it)->text.text();
        text += ' ';
    }
    return text + "..<End of Stack>..\n";
}

}  // namespace morv
