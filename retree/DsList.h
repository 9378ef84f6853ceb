// The pairing of automaton state numbers with sets of positions, used as a
// queue (add_entry at the back, pop_front) or as a table (find_state). The
// list owns its entries, in the order they were added; pop_front hands one
// over. It has one cursor, which behaves as the cursor of List: reset, then
// next until null; popping the entry next() just returned is safe.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "retree/PosList.h"

namespace morv {

struct DsEntry {
    PosList pos;  // a copy of the list the entry was made from
    int state = 0;

    // "      <state: %d; pos:" then "%d " per position, then ">\n"
    std::string dump() const;
};

class DsList {
public:
    // A new entry at the back holding state and a copy of pos, duplicates included.
    void add_entry(int state, const PosList& pos);
    std::unique_ptr<DsEntry> pop_front();
    void clear_entries();

    // The state of the first entry whose set equals pos as a set of position
    // numbers (order and repetitions do not count); -1 when none does.
    int find_state(const PosList& pos) const;

    void reset() { cursor_ = entries_.empty() ? kNoCursor : 0; }
    const DsEntry* next();
    bool empty() const { return entries_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }

    // "\ndslist:  \n", each entry's dump, then "End of dslist\n"
    std::string dump() const;

private:
    struct Slot {
        std::unique_ptr<DsEntry> entry;
        std::vector<int> key;  // the entry's positions, sorted, each once
    };
    static constexpr std::size_t kNoCursor = static_cast<std::size_t>(-1);

    std::deque<Slot> entries_;
    std::size_t cursor_ = kNoCursor;  // index of the entry next() returns
};

}  // namespace morv
