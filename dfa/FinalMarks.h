// The numbers of the rules that accept in one state, each number once, in the
// order they were first gathered. Copies share their numbers: the list is a
// chain of links, newest first, so a merge that passes a state's marks on
// copies nothing, and adding one rule to a copy costs one link.
#pragma once

#include <memory>
#include <vector>

namespace morv {

class FinalMarks {
public:
    bool empty() const { return !last_; }
    int size() const { return last_ ? last_->count : 0; }
    // The lowest number, the rule written first; 0 when there is none.
    int lowest() const { return last_ ? last_->lowest : 0; }
    bool holds(int rule) const;

    // Adds rule unless it is held already.
    void add(int rule);
    // Adds each number of other, in its order, that is not held already.
    void add_all(const FinalMarks& other);

    // The numbers in the order they were gathered.
    std::vector<int> numbers() const;
    // Calls visit(number) for each number, the last gathered first, without
    // making a list.
    template <typename Visit>
    void for_each_newest_first(Visit&& visit) const {
        for (const Link* link = last_.get(); link; link = link->before.get()) visit(link->rule);
    }

private:
    struct Link {
        Link(int rule_number, std::shared_ptr<Link> link_before);
        ~Link();  // releases a long chain without recursion
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

        int rule;
        int lowest;
        int highest;
        int count;
        std::shared_ptr<Link> before;
    };

    void push(int rule) { last_ = std::make_shared<Link>(rule, std::move(last_)); }

    std::shared_ptr<Link> last_;
};

}  // namespace morv
