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

// The position numbers of set, into numbers.
const std::vector<int>& numbers_of(const Positions& set, std::vector<int>& numbers) {
    numbers.clear();
    for (const TreeNode* leaf : set) numbers.push_back(leaf->position);
    return numbers;
}

bool holds_position(const Positions& set, int position) {
    for (const TreeNode* leaf : set)
        if (leaf->position == position) return true;
    return false;
}

// The positions of a set grouped by label, groups in the order of each
// label's first position, and positions in set order within a group: the
// first count entries of groups, whose vectors are reused from set to set.
std::size_t group_by_label(const Positions& set, std::vector<Positions>& groups) {
    std::size_t count = 0;
    for (const TreeNode* leaf : set) {
        Positions* group = nullptr;
        for (std::size_t g = 0; g < count; ++g)
            if (groups[g].front()->op.equals(leaf->op)) {
                group = &groups[g];
                break;
            }
        if (!group) {
            if (count == groups.size()) groups.emplace_back();
            group = &groups[count++];
            group->clear();
        }
        group->push_back(leaf);
    }
    return count;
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
        index_.add(numbers_of(set, numbers_), number);
        sets_.push_back(std::move(set));
        return number;
    }

    void make_transitions(int n) {
        const std::size_t count = group_by_label(sets_[static_cast<std::size_t>(n)], groups_);
        for (std::size_t g = 0; g < count; ++g) {
            const Positions& group = groups_[g];
            target_.clear();
            int token = next_token();
            for (const TreeNode* leaf : group) unite(target_, leaf->follow_pos, seen_, token);
            if (target_.empty()) continue;  // the end marker leads nowhere
            int t = index_.find(numbers_of(target_, numbers_));
            if (t < 0) t = add_state(target_);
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
    // Scratch of make_transitions, reused from state to state.
    std::vector<Positions> groups_;
    Positions target_;
    std::vector<int> numbers_;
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
