#include "dfa/FinalMarks.h"

#include <algorithm>
#include <unordered_set>

namespace morv {

FinalMarks::Link::Link(int rule_number, std::shared_ptr<Link> link_before)
    : rule(rule_number),
      lowest(link_before ? std::min(rule_number, link_before->lowest) : rule_number),
      highest(link_before ? std::max(rule_number, link_before->highest) : rule_number),
      count(link_before ? link_before->count + 1 : 1),
      before(std::move(link_before)) {}

// Each link that only this chain holds is unhooked before it goes, so no
// destructor runs inside another.
FinalMarks::Link::~Link() {
    std::shared_ptr<Link> next = std::move(before);
    while (next && next.use_count() == 1) next = std::move(next->before);
}

bool FinalMarks::holds(int rule) const {
    if (!last_ || rule < last_->lowest || rule > last_->highest) return false;
    for (const Link* link = last_.get(); link; link = link->before.get())
        if (link->rule == rule) return true;
    return false;
}

void FinalMarks::add(int rule) {
    if (!holds(rule)) push(rule);
}

void FinalMarks::add_all(const FinalMarks& other) {
    if (other.last_ == last_ || !other.last_) return;
    if (!last_) {
        last_ = other.last_;
        return;
    }
    std::vector<int> added = other.numbers();
    // Rules merged later carry higher numbers, so usually none is held yet;
    // otherwise a set keeps the check linear in both lists.
    if (other.last_->lowest > last_->highest) {
        for (int rule : added) push(rule);
        return;
    }
    std::vector<int> held = numbers();
    std::unordered_set<int> seen(held.begin(), held.end());
    for (int rule : added)
        if (seen.insert(rule).second) push(rule);
}

std::vector<int> FinalMarks::numbers() const {
    std::vector<int> gathered(static_cast<std::size_t>(size()));
    std::size_t i = gathered.size();
    for (const Link* link = last_.get(); link; link = link->before.get()) gathered[--i] = link->rule;
    return gathered;
}

}  // namespace morv
