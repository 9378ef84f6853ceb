#include "dfa/RuleDfa.h"

#include <cstddef>
#include <vector>

#include "dfa/SetIndex.h"

namespace morv {

namespace {

using Positions = std::vector<const TreeNode*>;

// Adds each leaf of source whose position is not yet marked with token, in
// source's order. seen[p] holds the token of the last set that took p.
void unite(Positions& into, const PosList& source, std::vector<int>& seen, int token) {
    for (const TreeNode* leaf : source) {
        std::size_t p = static_cast<std::size_t>(leaf->position);
        if (p >= seen.size()) seen.resize(p + 1, 0);
        if (seen[p] == token) continue;
        seen[p] = token;
        into.push_back(leaf);
    }
}

std::vector<int> numbers_of(const Positions& set) {
    std::vector<int> numbers;
    numbers.reserve(set.size());
    for (const TreeNode* leaf : set) numbers.push_back(leaf->position);
    return numbers;
}

bool holds_position(const Positions& set, int position) {
    for (const TreeNode* leaf : set)
        if (leaf->position == position) return true;
    return false;
}

// The positions of a set grouped by label, groups in the order of each
// label's first position, and positions in set order within a group.
std::vector<Positions> group_by_label(const Positions& set) {
    std::vector<Positions> groups;
    for (const TreeNode* leaf : set) {
        Positions* group = nullptr;
        for (Positions& candidate : groups)
            if (candidate.front()->op.equals(leaf->op)) {
                group = &candidate;
                break;
            }
        if (group) group->push_back(leaf);
        else groups.push_back(Positions{leaf});
    }
    return groups;
}

class RuleBuilder {
public:
    RuleBuilder(const ReTree& tree, int rule_number, Dfa& dfa)
        : final_position_(tree.final_position()), rule_number_(rule_number), dfa_(dfa) {}

    void build(const PosList& start) {
        Positions first;
        unite(first, start, seen_, next_token());
        add_state(std::move(first));
        // The sets wait in number order, so walking them by number is the
        // first-in, first-out order of note [state numbering].
        for (std::size_t n = 0; n < sets_.size(); ++n) make_transitions(static_cast<int>(n));
    }

private:
    int next_token() { return ++token_; }

    int add_state(Positions set) {
        int number = dfa_.Total_dfa++;
        DState& state = dfa_.append_state(number);
        if (holds_position(set, final_position_)) state.final_state.add(rule_number_);
        index_.add(numbers_of(set), number);
        sets_.push_back(std::move(set));
        return number;
    }

    void make_transitions(int n) {
        std::vector<Positions> groups = group_by_label(sets_[static_cast<std::size_t>(n)]);
        for (const Positions& group : groups) {
            Positions target;
            int token = next_token();
            for (const TreeNode* leaf : group) unite(target, leaf->follow_pos, seen_, token);
            if (target.empty()) continue;  // the end marker leads nowhere
            int t = index_.find(numbers_of(target));
            if (t < 0) t = add_state(std::move(target));
            append_entry(dfa_.states[static_cast<std::size_t>(n)].Table, group.front()->op.text(), t);
        }
    }

    int final_position_;
    int rule_number_;
    Dfa& dfa_;
    std::vector<Positions> sets_;  // the set of state n, each position once
    SetIndex index_;
    std::vector<int> seen_;
    int token_ = 0;
};

}  // namespace

std::unique_ptr<Dfa> build_rule_dfa(const ReTree& tree, int rule_number) {
    auto dfa = std::make_unique<Dfa>();
    if (!tree.root()) {
        dfa->append_state(0);
        dfa->Total_dfa = 1;
        return dfa;
    }
    RuleBuilder(tree, rule_number, *dfa).build(tree.root()->first_pos);
    return dfa;
}

}  // namespace morv
