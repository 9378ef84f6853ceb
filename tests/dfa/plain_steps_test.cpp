// The fast builders against a plain, step-by-step construction with lists
// searched from the front: the rule automaton over position sets, the merge
// over sets of old states with its pool of transitions, and the class
// substitution. Every number and every order must agree on random patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "dfa/DfaText.h"
#include "dfa/GrowingMaster.h"
#include "dfa/RandomPattern.h"
#include "dfa/Reorganise.h"
#include "dfa/Substitute.h"
#include "retree/PosList.h"
#include "retree/TreeNode.h"

namespace morv::test {
namespace {

using Positions = std::deque<const TreeNode*>;

// A leaf counts as present by its position number, not by its address.
bool has_position(const Positions& set, int position) {
    for (const TreeNode* leaf : set)
        if (leaf->position == position) return true;
    return false;
}

// Every leaf of source whose position is not yet in into, in source's order.
void unite(Positions& into, const PosList& source) {
    for (const TreeNode* leaf : source)
        if (!has_position(into, leaf->position)) into.push_back(leaf);
}

// The number is also the index in Dfa::states; the order of set decides the order in which the
// state's transitions are made.
struct PositionSet {
    int state;
    Positions set;
};

// The state of the first entry whose set equals set as a set of position numbers.
int find_state(const std::deque<PositionSet>& entries, const Positions& set) {
    // Inclusion is tested both ways, so order and repeats do not count: [1, 1, 2] equals [1, 2],
    // which a comparison of sizes would miss.
    for (const PositionSet& entry : entries) {
        bool equal = true;
        for (const TreeNode* leaf : entry.set) equal = equal && has_position(set, leaf->position);
        for (const TreeNode* leaf : set) equal = equal && has_position(entry.set, leaf->position);
        if (equal) return entry.state;
    }
    return -1;
}

// The subset construction over positions, one position and one list at a time.
Dfa plain_rule_dfa(const ReTree& tree, int rule) {
    Dfa dfa;
    dfa.append_state(0);
    dfa.Total_dfa = 1;
    // Without a root there is no start set, so state 0 stays alone and without a mark.
    if (!tree.root()) return dfa;
    const int f = tree.final_position();
    std::deque<PositionSet> unmarked{{0, Positions(tree.root()->first_pos.begin(), tree.root()->first_pos.end())}};
    std::deque<PositionSet> marked;
    // A set that holds the final position accepts. The start set needs its own check, because the
    // loop marks just the sets it creates.
    if (has_position(unmarked.front().set, f)) dfa.states[0].final_state.add(rule);
    while (!unmarked.empty()) {
        PositionSet entry = unmarked.front();
        unmarked.pop_front();
        // The entry must be in marked before its transitions are worked out, or a set that leads
        // back to itself would not be found: in "LeftP a StarP RightP" the a of state 0 goes to
        // state 0 again.
        marked.push_back(entry);
        Positions work = entry.set;
        Positions handled;
        while (!work.empty()) {
            const TreeNode* p = work.front();
            work.pop_front();
            // Positions joined to an earlier one with the same token stay in work and come up
            // again here; without the skip their label would get a second transition.
            if (has_position(handled, p->position)) continue;
            handled.push_back(p);
            Positions next(p->follow_pos.begin(), p->follow_pos.end());
            // In "LeftP a b OrP a c RightP" the first a brings b into next and the second a adds
            // c, so state 0 gets one transition, a>1, and state 1 has both b and c.
            for (const TreeNode* q : work)
                if (q->op.equals(p->op)) {
                    unite(next, q->follow_pos);
                    handled.push_back(q);
                }
            // A position that nothing follows, such as the final one, makes neither a transition
            // nor a state.
            if (next.empty()) continue;
            int t = find_state(marked, next);
            if (t < 0) t = find_state(unmarked, next);
            if (t < 0) {
                // Numbers are given as sets are found and unmarked is a queue, so they run
                // breadth-first, and t is the index of the state appended next.
                t = dfa.Total_dfa++;
                dfa.append_state(t);
                if (has_position(next, f)) dfa.states[static_cast<std::size_t>(t)].final_state.add(rule);
                unmarked.push_back({t, next});
            }
            append_entry(dfa.states[static_cast<std::size_t>(entry.state)].Table, p->op.text(), t);
        }
    }
    return dfa;
}

// Equality without regard to order or repeats: {0, 0} is the same set as {0}.
bool same_set(const std::vector<int>& a, const std::vector<int>& b) {
    auto in = [](const std::vector<int>& set, int n) { return std::find(set.begin(), set.end(), n) != set.end(); };
    return std::all_of(a.begin(), a.end(), [&](int n) { return in(b, n); }) &&
           std::all_of(b.begin(), b.end(), [&](int n) { return in(a, n); });
}

// A state of the new master and the old states it joins, as indexes into old. Lookups ignore their
// order, but marks and transitions are gathered in it.
struct StateSet {
    int number;
    std::vector<int> set;
};

int find_set(const std::deque<StateSet>& sets, const std::vector<int>& set) {
    for (const StateSet& s : sets)
        if (same_set(s.set, set)) return s.number;
    return -1;
}

// Shifts targets along with state numbers: with base 2 a rule's "0 x>1" becomes "2 x>3". old must
// already hold base states, so that a number is also an index.
void copy_states(const Dfa& source, int base, std::vector<DState>& old) {
    for (std::size_t i = 0; i < source.states.size(); ++i) {
        DState copy;
        copy.number = base + static_cast<int>(i);
        for (const LabelEntry& t : source.states[i].Table) append_entry(copy.Table, t.label, t.value + base);
        for (int m : source.states[i].final_state.numbers()) copy.final_state.add(m);
        old.push_back(copy);
    }
}

// The merge over sets of old states; labels compare as whole texts.
void plain_merge(Dfa& master, const Dfa* rule) {
    std::vector<DState> old;
    copy_states(master, 0, old);
    const int b = master.Total_dfa;
    if (rule) copy_states(*rule, b, old);
    master.clear_states();
    master.append_state(0);
    master.Total_dfa = 1;
    std::deque<StateSet> unmarked{{0, rule ? std::vector<int>{0, b} : std::vector<int>{0}}};
    std::deque<StateSet> marked;
    master.states[0].final_state.add_all(old[0].final_state);
    if (rule) master.states[0].final_state.add_all(rule->states[0].final_state);
    while (!unmarked.empty()) {
        StateSet s = unmarked.front();
        unmarked.pop_front();
        marked.push_back(s);
        // The transitions of the set's old states; handled holds their places in pool.
        std::vector<LabelEntry> pool;
        std::vector<std::pair<int, std::size_t>> place;  // old state and index in its Table
        for (int n : s.set)
            for (std::size_t k = 0; k < old[static_cast<std::size_t>(n)].Table.size(); ++k) {
                pool.push_back(old[static_cast<std::size_t>(n)].Table[k]);
                place.emplace_back(n, k);
            }
        std::vector<std::pair<int, std::size_t>> handled;
        auto is_handled = [&](std::size_t i) {
            return std::find(handled.begin(), handled.end(), place[i]) != handled.end();
        };
        for (std::size_t i = 0; i < pool.size(); ++i) {
            const LabelEntry* w = &pool[i];
            if (is_handled(i)) continue;
            handled.push_back(place[i]);
            std::vector<int> targets{w->value};
            for (std::size_t j = i + 1; j < pool.size(); ++j)
                if (pool[j].label == w->label) {
                    if (std::find(targets.begin(), targets.end(), pool[j].value) == targets.end())
                        targets.push_back(pool[j].value);
                    handled.push_back(place[j]);
                }
            int t = find_set(marked, targets);
            if (t < 0) t = find_set(unmarked, targets);
            if (t < 0) {
                t = master.Total_dfa++;
                master.append_state(t);
                for (int n : targets)
                    master.states[static_cast<std::size_t>(t)].final_state.add_all(
                        old[static_cast<std::size_t>(n)].final_state);
                unmarked.push_back({t, targets});
            }
            append_entry(master.states[static_cast<std::size_t>(s.number)].Table, w->label, t);
        }
    }
}

// Members appended at the end of the state's list, the class transition
// removed, the appended ones never looked at.
void plain_substitute(const std::string& name, const std::vector<LabelEntry>& members, Dfa& master) {
    for (DState& state : master.states) {
        // A list keeps the iterators in walk valid while entries are appended and erased.
        std::list<LabelEntry> table(state.Table.begin(), state.Table.end());
        // Taken before any change: the class dig has dig among its own members, and a walk that
        // met appended entries would replace it without end.
        std::vector<std::list<LabelEntry>::iterator> walk;
        for (auto it = table.begin(); it != table.end(); ++it) walk.push_back(it);
        for (auto it : walk) {
            if (it->label != name) continue;
            for (const LabelEntry& m : members) table.push_back(LabelEntry{m.label, it->value});
            // Erased last, since each appended member takes its target from it: "cls>1 b>2" with
            // members x and a becomes "b>2 x>1 a>1".
            table.erase(it);
        }
        state.Table.assign(table.begin(), table.end());
    }
}

// Letters, class names ("cls", "dig", and "a" used as a class too), the
// empty string, alternation, closure, groups, explicit concatenation.
const PatternGrammar kPatterns{{"a", "b", "c", "cls", "dig", "EpsiloN", "a", "b"},
                               {Shape::operand, Shape::juxtaposed, Shape::concatenated, Shape::alternation,
                                Shape::closure, Shape::double_star, Shape::nested_star},
                               1};

using PlainStepsTest = InTempDir;

TEST_F(PlainStepsTest, RuleAutomatonAgrees) {
    std::mt19937 random(11);
    for (int round = 0; round < 1000; ++round) {
        std::string tokens = "LeftP " + random_pattern(random, 5, kPatterns) + " RightP";
        // The tree is built here rather than in the fixture, as both builders must read the same
        // positions.
        ReTree tree(run_, *tokens_of(tokens));
        std::unique_ptr<Dfa> fast = build_rule_dfa(tree, round + 1);
        ASSERT_EQ(shape(*fast), shape(plain_rule_dfa(tree, round + 1))) << tokens;
        ASSERT_EQ(fast->Total_dfa, static_cast<int>(fast->states.size()));
    }
}

// The whole road of a run's rules: merges, class substitutions in the
// order they were used, the reorganisation.
TEST_F(PlainStepsTest, MergesSubstitutionAndReorganisationAgree) {
    std::mt19937 random(13);
    // Awkward members on purpose: x twice gives two equal transitions, a is itself a class
    // replaced later, and dig and a contain their own names.
    const std::vector<LabelEntry> cls{{"x", 0}, {"a", 0}, {"x", 0}, {"SpacE", 0}};
    const std::vector<LabelEntry> dig{{"0", 0}, {"1", 0}, {"dig", 0}};
    const std::vector<LabelEntry> a{{"a", 0}, {"c", 0}};
    for (int round = 0; round < 400; ++round) {
        Dfa numbered;
        Dfa plain;
        GrowingMaster growing;
        int rules = 1 + static_cast<int>(random() % 6);
        for (int k = 1; k <= rules; ++k) {
            std::string tokens = "LeftP " + random_pattern(random, 4, kPatterns) + " RightP";
            std::unique_ptr<Dfa> rule = rule_dfa(tokens, k);
            merge_numbered(run_, numbered, *rule);
            plain_merge(plain, rule.get());
            growing.merge(*rule);
            // Checked after each rule, so a failure names the first merge that differs. The
            // growing master is compared by its count alone until it has been taken and
            // reorganised.
            ASSERT_EQ(shape(numbered), shape(plain)) << "round " << round << " rule " << k << ": " << tokens;
            ASSERT_EQ(numbered.Total_dfa, plain.Total_dfa);
            ASSERT_EQ(growing.progress_count(), plain.Total_dfa) << "round " << round << " rule " << k;
        }
        Dfa deferred = growing.take();
        std::vector<ClassMembers> classes;
        // The order matters: cls comes before a, so the a transitions it brings in are replaced as
        // well.
        for (auto [name, members] : {std::pair{"cls", &cls}, std::pair{"a", &a}, std::pair{"dig", &dig}}) {
            substitute(name, *members, numbered);
            plain_substitute(name, *members, plain);
            ASSERT_EQ(shape(numbered), shape(plain)) << "round " << round << " class " << name;
            classes.push_back(ClassMembers{name, *members});
        }
        // All classes in one walk give what one call per class gives.
        substitute_all(classes, deferred);
        reorganise(run_, numbered);
        reorganise(run_, deferred);
        // Substitution can leave a state with several transitions on one label, as "a>1 cls>2"
        // does once cls brings in a; a merge without a rule joins their targets. Whole-text
        // comparison is enough here because no byte appears under two spellings.
        plain_merge(plain, nullptr);
        ASSERT_EQ(shape(numbered), shape(plain)) << "round " << round;
        ASSERT_EQ(shape(deferred), shape(plain)) << "round " << round;
    }
}

// Words over two letters share prefixes, so merges join long runs of old
// states and leave many of them out of reach; closures add cycles among them.
TEST_F(PlainStepsTest, ProgressCountFollowsManyMerges) {
    std::mt19937 random(17);
    for (int round = 0; round < 60; ++round) {
        Dfa numbered;
        GrowingMaster growing;
        for (int k = 1; k <= 40; ++k) {
            std::string tokens = "LeftP";
            int length = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < length; ++i) tokens += random() % 2 ? " a" : " b";
            // The star binds to the last letter alone; after a single letter it makes a rule that
            // matches the empty string, so the start state accepts.
            if (random() % 4 == 0) tokens += " StarP";
            // substr(5) drops the leading "LeftP" and keeps the blank after it: "LeftP a b"
            // becomes "LeftP LeftP a OrP b RightP StarP a b".
            if (random() % 6 == 0) tokens = "LeftP LeftP a OrP b RightP StarP" + tokens.substr(5);
            std::unique_ptr<Dfa> rule = rule_dfa(tokens + " RightP", k);
            merge_numbered(run_, numbered, *rule);
            growing.merge(*rule);
            // The count must be right after each of the 40 merges, not just at the end, though the
            // growing master is never taken here.
            ASSERT_EQ(growing.progress_count(), numbered.Total_dfa) << "round " << round << " rule " << k;
        }
    }
}

}  // namespace
}  // namespace morv::test
