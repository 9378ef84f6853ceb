#include "dfa/Substitute.h"

#include <cstddef>
#include <map>
#include <unordered_map>
#include <utility>

namespace morv {

namespace {

// The classes by name, with a quick test that lets one-byte labels pass
// unless some class has a one-character name.
class ClassIndex {
public:
    explicit ClassIndex(const std::vector<ClassMembers>& classes) : one_byte_(256, 0) {
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const std::string& name = classes[i].name;
            by_name_.emplace(name, static_cast<int>(i));
            if (name.size() == 1) one_byte_[static_cast<unsigned char>(name[0])] = 1;
        }
    }

    // The class a label names, or -1.
    int of(const Label& label) const {
        if (label.is_byte() && !one_byte_[label.byte()]) return -1;
        auto found = by_name_.find(label.text());
        return found == by_name_.end() ? -1 : found->second;
    }

private:
    std::unordered_map<std::string, int> by_name_;
    std::vector<char> one_byte_;
};

// The state's Table as the calls for classes 0, 1, ... leave it. Each call
// takes the transitions of its class in Table order, appends the members of
// each behind all others and drops it; a member that names a later class is
// taken by that class's call, one that names this or an earlier class stays.
// Entries are only appended and marked dropped, so the order of those left
// is the order the calls give.
void substitute_state(const std::vector<ClassMembers>& classes, const ClassIndex& index, DState& state) {
    LabelList work = std::move(state.Table);
    std::vector<char> dropped(work.size(), 0);
    std::map<int, std::vector<std::size_t>> pending;  // class -> its transitions, in Table order
    for (std::size_t i = 0; i < work.size(); ++i) {
        int c = index.of(work.label(i));
        if (c >= 0) pending[c].push_back(i);
    }
    while (!pending.empty()) {
        auto [c, at] = *pending.begin();
        pending.erase(pending.begin());
        for (std::size_t i : at) {
            dropped[i] = 1;
            int target = work.value(i);
            for (const LabelEntry& member : classes[static_cast<std::size_t>(c)].members) {
                int later = index.of(member.label);
                if (later > c) pending[later].push_back(work.size());
                work.push_back(member.label, target);
                dropped.push_back(0);
            }
        }
    }
    state.Table.clear();
    for (std::size_t i = 0; i < work.size(); ++i)
        if (!dropped[i]) state.Table.push_back(work.label(i), work.value(i));
}

bool holds_class_label(const DState& state, const ClassIndex& index) {
    for (std::size_t k = 0; k < state.Table.size(); ++k)
        if (index.of(state.Table.label(k)) >= 0) return true;
    return false;
}

}  // namespace

void substitute_all(const std::vector<ClassMembers>& classes, Dfa& master) {
    if (classes.empty()) return;
    ClassIndex index(classes);
    for (DState& state : master.states)
        if (holds_class_label(state, index)) substitute_state(classes, index, state);
}

void substitute(const std::string& class_name, const std::vector<LabelEntry>& members, Dfa& master) {
    substitute_all({ClassMembers{class_name, members}}, master);
}

}  // namespace morv
