#include "insight/SpecDiff.h"

#include <algorithm>
#include <deque>

#include "insight/ProductStates.h"

namespace morv {

namespace {

// A side's walk in a product state: a state of its table (the token read so
// far leads there and must still reach an accepting state), or one of these.
constexpr int kTokenStart = -1;  // both sides start a token here
constexpr int kUnexpected = -2;  // the side takes the next byte as one no token starts with
constexpr int kSettled = -3;     // after the sides parted: nothing more is asked of this walk

// One side of a product state: its walk, and the states that the walks
// from the ends of its earlier tokens are in now, none of which may reach an
// accepting state (else the token would have been longer): sorted, and
// only states from which an accepting state can still be reached.
struct SideState {
    int walk = kTokenStart;
    std::vector<int> owed;
};

// What one byte does to one side: the token ends there (with that action)
// or goes on.
struct Step {
    bool ended = false;
    int action = 0;
    SideState next;
};

// Whether an accepting state can be reached from each state by one byte or more.
std::vector<char> can_accept(const ScanTable& table) {
    const int n = table.size();
    std::vector<std::vector<int>> before(static_cast<std::size_t>(n));
    std::vector<int> last_from(static_cast<std::size_t>(n), -1);  // each predecessor once
    for (int q = 0; q < n; ++q) {
        for (int c = 0; c < 256; ++c) {
            const int t = table.next(q, static_cast<unsigned char>(c));
            if (t != ScanTable::kDead && last_from[t] != q) {
                last_from[t] = q;
                before[t].push_back(q);
            }
        }
    }
    std::vector<char> live(static_cast<std::size_t>(n), 0);
    std::vector<int> good;  // accepting or live: their predecessors are live
    for (int q = 0; q < n; ++q)
        if (table.accepted(q) != 0) good.push_back(q);
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int p : before[good[i]])
            if (!live[p]) {
                live[p] = 1;
                if (table.accepted(p) == 0) good.push_back(p);
            }
    return live;
}

// One scanner: its table, its action numbers, and can_accept of its states.
struct Scanner {
    const DiffSide& side;
    std::vector<char> live;

    int next(int state, unsigned char byte) const { return side.table.next(state, byte); }
};

void add_owed(std::vector<int>& owed, int state) {
    auto at = std::lower_bound(owed.begin(), owed.end(), state);
    if (at == owed.end() || *at != state) owed.insert(at, state);
}

// The walks of the owed states over one byte; false when one reaches an
// accepting state, which proves a guess wrong.
bool step_owed(const Scanner& s, const std::vector<int>& owed, unsigned char byte, std::vector<int>& out) {
    out.clear();
    for (int p : owed) {
        const int t = s.next(p, byte);
        if (t == ScanTable::kDead) continue;
        if (s.side.table.accepted(t) != 0) return false;
        if (s.live[t]) out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// The two guesses at a token start: the next byte starts no token (no
// accepting state follows from the start state), or it starts one.
std::vector<SideState> start_guesses(const Scanner& s, const SideState& at) {
    std::vector<SideState> guesses;
    SideState unexpected{kUnexpected, at.owed};
    if (s.live[0]) add_owed(unexpected.owed, 0);
    guesses.push_back(unexpected);
    if (s.live[0]) guesses.push_back(SideState{0, at.owed});
    return guesses;
}

// One byte on one side. Before the sides part, a walk that enters an
// accepting state either ends its token there (and owes that no accepting
// state follows) or goes on (and must reach one); after, it only has to
// reach one.
std::vector<Step> step_side(const Scanner& s, const SideState& at, unsigned char byte, bool parted) {
    std::vector<Step> steps;
    std::vector<int> owed;
    if (!step_owed(s, at.owed, byte, owed)) return steps;
    if (at.walk == kUnexpected) {
        steps.push_back(Step{true, kUnexpectedByte, SideState{kTokenStart, owed}});
        return steps;
    }
    if (at.walk == kSettled) {
        steps.push_back(Step{false, 0, SideState{kSettled, owed}});
        return steps;
    }
    const int t = s.next(at.walk, byte);
    if (t == ScanTable::kDead) return steps;
    const int rule = s.side.table.accepted(t);
    if (parted) {
        if (rule != 0) steps.push_back(Step{false, 0, SideState{kSettled, owed}});
        else if (s.live[t]) steps.push_back(Step{false, 0, SideState{t, owed}});
        return steps;
    }
    if (rule != 0) {
        Step ends{true, s.side.action[static_cast<std::size_t>(rule)], SideState{kTokenStart, owed}};
        if (s.live[t]) add_owed(ends.next.owed, t);
        steps.push_back(std::move(ends));
    }
    if (s.live[t]) steps.push_back(Step{false, 0, SideState{t, std::move(owed)}});
    return steps;
}

// A product state as its key: [parted, walk a, walk b, owed a count, owed a..., owed b...].
struct Product {
    bool parted = false;
    SideState a, b;

    std::vector<int> key() const {
        std::vector<int> k{parted ? 1 : 0, a.walk, b.walk, static_cast<int>(a.owed.size())};
        k.insert(k.end(), a.owed.begin(), a.owed.end());
        k.insert(k.end(), b.owed.begin(), b.owed.end());
        return k;
    }
    static Product from(const std::vector<int>& k) {
        Product p;
        p.parted = k[0] != 0;
        p.a.walk = k[1];
        p.b.walk = k[2];
        const auto owed_a = k.begin() + 4, owed_b = owed_a + k[3];
        p.a.owed.assign(owed_a, owed_b);
        p.b.owed.assign(owed_b, k.end());
        return p;
    }
    // The sides have parted and neither owes a longer token: the input may end here.
    bool found() const { return parted && a.walk == kSettled && b.walk == kSettled; }
};

// The product state after one byte, given what it did on each side.
Product combine(bool parted, const Step& x, const Step& y) {
    Product p{parted, x.next, y.next};
    if (parted) return p;
    if (x.ended && y.ended && x.action == y.action) return p;
    if (!x.ended && !y.ended) return p;
    p.parted = true;
    if (x.ended) p.a.walk = kSettled;
    if (y.ended) p.b.walk = kSettled;
    return p;
}

class Search {
public:
    Search(const DiffSide& a, const DiffSide& b, std::size_t limit)
        : a_{a, can_accept(a.table)},
          b_{b, can_accept(b.table)},
          limit_(limit),
          bytes_(class_representatives(a.table, b.table)) {}

    DiffAnswer run() {
        DiffAnswer answer;
        states_.add(Product().key(), -1, 0);
        depth_.push_back(0);
        pending_.push_back(0);
        while (!pending_.empty()) {
            const int index = pending_.front();
            pending_.pop_front();
            if (expand(index, answer)) break;
        }
        answer.states = states_.size();
        return answer;
    }

private:
    // Adds the states one byte leads to from state index; true when the
    // search is over (answer filled in).
    bool expand(int index, DiffAnswer& answer) {
        std::vector<int> key;
        states_.key(index, key);
        const Product at = Product::from(key);
        std::vector<std::pair<SideState, SideState>> starts;
        if (!at.parted && at.a.walk == kTokenStart) {
            for (const SideState& x : start_guesses(a_, at.a))
                for (const SideState& y : start_guesses(b_, at.b)) starts.emplace_back(x, y);
        } else {
            starts.emplace_back(at.a, at.b);
        }
        for (unsigned char byte : bytes_)
            for (const auto& [x, y] : starts)
                for (const Step& sx : step_side(a_, x, byte, at.parted))
                    for (const Step& sy : step_side(b_, y, byte, at.parted))
                        if (reach(combine(at.parted, sx, sy), index, byte, answer)) return true;
        return false;
    }

    bool reach(const Product& product, int from, unsigned char byte, DiffAnswer& answer) {
        if (states_.size() >= limit_) {
            answer.kind = DiffAnswer::Kind::Undecided;
            answer.searched = depth_[static_cast<std::size_t>(from)];
            return true;
        }
        const int index = states_.add(product.key(), from, byte);
        if (index < 0) return false;
        depth_.push_back(depth_[static_cast<std::size_t>(from)] + 1);
        if (product.found()) {
            answer.kind = DiffAnswer::Kind::Differs;
            for (int at = index; at > 0; at = states_.parent(at)) answer.input += static_cast<char>(states_.byte(at));
            std::reverse(answer.input.begin(), answer.input.end());
            return true;
        }
        pending_.push_back(index);
        return false;
    }

    Scanner a_, b_;
    std::size_t limit_;
    std::vector<unsigned char> bytes_;
    ProductStates states_;
    std::vector<int> depth_;
    std::deque<int> pending_;
};

}  // namespace

std::vector<unsigned char> class_representatives(const ScanTable& a, const ScanTable& b) {
    return class_representatives({&a.bytes(), &b.bytes()}, byte_order());
}

DiffAnswer find_difference(const DiffSide& a, const DiffSide& b, std::size_t state_limit) {
    return Search(a, b, state_limit).run();
}

}  // namespace morv
