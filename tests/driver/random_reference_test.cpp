// Random specifications checked against an independent scanner: each
// definition is also written as a plain regex ("(?:" groups, "|", "*", "+",
// "?", brackets), which a small Thompson automaton here matches, deciding the
// longest token (first rule on ties) at every position of random inputs.
// The tables in "transit.tab" must give exactly the same token sequence.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "driver/Run.h"
#include "support/RunDir.h"

namespace morv::test {
namespace {

// One definition in both spellings.
struct Written {
    // The spelling that goes into the specification, where a definition is referred to as
    // "{name}".
    std::string ours;
    // The same language as a plain regex with references written out in full, so Nfa needs no
    // table of names.
    std::string ecma;
};

// Draws a specification and, in step with it, the regex of every rule. Definitions are added in
// order and refer only to earlier ones, so references cannot form a cycle. A seed fixes all the
// draws, which lets a failing case be repeated from the seed in its message.
class SpecMaker {
public:
    explicit SpecMaker(unsigned seed) : random_(seed) {}

    std::string spec;                // the whole specification
    std::vector<std::string> rules;  // regex of each rule, in order

    // Gives zero to two classes, one to three expressions and one to three rules. The expressions
    // must come before the rules, because add_rule picks among them and needs at least one.
    void make() {
        spec = "%%\n";
        classes_.clear();
        expressions_.clear();
        for (int i = 0, n = pick(3); i < n; ++i) add_class("c" + std::to_string(i));
        for (int i = 0, n = 1 + pick(3); i < n; ++i) add_expression("d" + std::to_string(i));
        spec += "%%\n";
        rules.clear();
        for (int i = 0, n = 1 + pick(3); i < n; ++i) add_rule();
        spec += "%%\n";
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. The standard does not fix how the distribution
    // maps the generator's numbers, so another standard library may draw other specifications from
    // the same seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    char letter() { return "abc"[pick(3)]; }

    void add_class(const std::string& name) {
        std::string ours = "[", ecma = "[";
        for (int i = 0, n = 1 + pick(3); i < n; ++i) {
            if (pick(3) == 0) {
                // The upper end starts from the lower one, so a range never runs backwards; "b"
                // plus 2 would be "d" and is cut to "c" to stay within the three letters.
                char low = letter(), high = static_cast<char>(low + pick(3));
                if (high > 'c') high = 'c';
                ours += std::string(1, low) + "-" + high, ecma += std::string(1, low) + "-" + high;
            } else {
                char c = letter();
                ours += c, ecma += c;
            }
        }
        classes_.push_back({name, {ours + "]", ecma + "]"}});
        spec += name + " " + ours + "]\n";
    }

    // When a reference is drawn but nothing has been defined yet, the choice falls through to a
    // single letter.
    Written atom() {
        int kind = pick(6);
        if (kind == 0 && !classes_.empty()) {
            const auto& c = classes_[pick(static_cast<int>(classes_.size()))];
            return {"{" + c.first + "}", c.second.ecma};
        }
        if (kind == 1 && !expressions_.empty()) {
            const auto& d = expressions_[pick(static_cast<int>(expressions_.size()))];
            // The group keeps a bar inside the definition from reaching its neighbours: with d0 as
            // "a|b", "{d0}c" must mean "(?:a|b)c" and not "a|bc".
            return {"{" + d.first + "}", "(?:" + d.second.ecma + ")"};
        }
        if (kind == 2) {
            char low = letter();
            return {"[" + std::string(1, low) + "b]", "[" + std::string(1, low) + "b]"};
        }
        char c = letter();
        return {std::string(1, c), std::string(1, c)};
    }

    // A postfix applies to the whole atom, which as a regex is one letter, a bracket or a group.
    // Two of the five choices are empty, so plain atoms stay common.
    Written item() {
        Written w = atom();
        const char* postfix[] = {"", "", "*", "+", "?"};
        const char* p = postfix[pick(5)];
        return {w.ours + p,
                (w.ecma.size() > 1 && w.ecma[0] != '[' && w.ecma[0] != '(' ? "(?:" + w.ecma + ")" : w.ecma) + p};
    }

    // Items with "|" between some of them.
    Written sequence() {
        Written w = item();
        for (int i = 0, n = pick(3); i < n; ++i) {
            Written next = item();
            // No group is put round the parts, so a bar splits everything on both sides of it:
            // "ab|c" is "ab" or "c", in both spellings.
            const char* bar = pick(3) == 0 ? "|" : "";
            w.ours += bar + next.ours;
            w.ecma += bar + next.ecma;
        }
        return w;
    }

    // Joins one or two parts, sometimes with a bar between them. A part is either a group with an
    // optional postfix or a bare sequence.
    void add_expression(const std::string& name) {
        Written w{"", ""};
        for (int i = 0, n = 1 + pick(2); i < n; ++i) {
            if (i > 0 && pick(3) == 0) w.ours += "|", w.ecma += "|";
            if (pick(3) == 0) {
                Written s = sequence();
                const char* postfix[] = {"", "*", "+", "?"};
                const char* p = postfix[pick(4)];
                w.ours += "(" + s.ours + ")" + p;
                w.ecma += "(?:" + s.ecma + ")" + p;
            } else {
                // Written side by side, bars and all, the texts read as one sequence.
                Written s = sequence();
                w.ours += s.ours;
                w.ecma += s.ecma;
            }
        }
        // A definition that begins with a bracket is a class definition, whose
        // references mean "any one member": keep those to the class tests.
        if (w.ours[0] == '[') return add_expression(name);
        // The definition becomes visible to later references only here, so it cannot refer to
        // itself. A rejected draw has changed neither the list nor the specification by this
        // point.
        expressions_.push_back({name, w});
        spec += name + " " + w.ours + "\n";
    }

    // One rule in four is a plain word of one to three letters, which often overlaps the
    // expressions and so exercises the tie between rules. The position in the list plus 1 is the
    // rule's number in the tokens.
    void add_rule() {
        int n = static_cast<int>(expressions_.size());
        if (pick(4) == 0) {
            std::string word;
            for (int i = 0, len = 1 + pick(3); i < len; ++i) word += letter();
            rules.push_back(word);
            spec += word + " return \"r\";\n";
        } else {
            const auto& d = expressions_[pick(n)];
            rules.push_back(d.second.ecma);
            spec += "{" + d.first + "} return \"r\";\n";
        }
    }

    std::mt19937 random_;
    std::vector<std::pair<std::string, Written>> classes_;
    std::vector<std::pair<std::string, Written>> expressions_;
};

// Start and length count bytes of the input; rule counts from 1, as the marks in the table do, and
// 0 stands for no match yet.
struct Token {
    int start, length, rule;
    bool operator==(const Token& o) const { return start == o.start && length == o.length && rule == o.rule; }
};

// A Thompson automaton of one regex, simulated as a set of states.
class Nfa {
public:
    // Parses the whole text once and then ties the loose exits to a single accepting state. States
    // are named by index, not by pointer, because the vector may move them as it grows.
    explicit Nfa(const std::string& regex) : text_(regex) {
        Fragment f = alternation();
        accept_ = add({});
        patch(f.ends, accept_);
        start_ = f.start;
    }

    // Length of the longest non-empty match at from, 0 when none.
    int longest(const std::string& s, std::size_t from) const {
        // The start set is not tested for acceptance, so an empty match gives 0. For "a*" and the
        // input "aab" the result is 2 at position 0 and 0 at position 2.
        std::vector<bool> current = closure({start_});
        int best = 0;
        for (std::size_t i = from; i < s.size(); ++i) {
            std::vector<int> moved;
            for (std::size_t k = 0; k < states_.size(); ++k)
                if (current[k] && states_[k].consumes && states_[k].bytes[static_cast<unsigned char>(s[i])])
                    moved.push_back(states_[k].out);
            if (moved.empty()) break;
            current = closure(moved);
            // The scan goes on after a match, since a longer one may follow; best keeps the last
            // length at which the automaton accepted.
            if (current[accept_]) best = static_cast<int>(i - from + 1);
        }
        return best;
    }

private:
    // A consuming state reads one byte out of its set and goes to out. Any other state moves on
    // freely to out and out2, where -1 means no exit.
    struct State {
        bool consumes = false;
        std::bitset<256> bytes;
        int out = -1, out2 = -1;
    };
    struct Fragment {
        int start;
        std::vector<std::pair<int, bool>> ends;  // dangling exits (state, second exit), patched later
    };

    int add(State s) {
        states_.push_back(s);
        return static_cast<int>(states_.size() - 1);
    }
    void patch(const std::vector<std::pair<int, bool>>& ends, int to) {
        // The condition picks the field itself, so the assignment writes to the chosen exit of the
        // state.
        for (auto [state, second] : ends) (second ? states_[state].out2 : states_[state].out) = to;
    }
    static std::pair<int, bool> out_of(int state, bool second = false) { return {state, second}; }

    // Adds every state reachable without reading a byte. The test for states already in the set is
    // what ends the walk on loops such as "(?:a*)*", and it also skips the exits that are -1.
    std::vector<bool> closure(std::vector<int> todo) const {
        std::vector<bool> in(states_.size());
        while (!todo.empty()) {
            int s = todo.back();
            todo.pop_back();
            if (s < 0 || in[s]) continue;
            in[s] = true;
            if (!states_[s].consumes) todo.push_back(states_[s].out), todo.push_back(states_[s].out2);
        }
        return in;
    }

    // Ends at a closing parenthesis or at the end of the text, so it serves both groups and the
    // whole regex. For "a|b|c" the first split chooses between a and b, and the second between
    // that split and c.
    Fragment alternation() {
        Fragment f = sequence();
        while (at_ < text_.size() && text_[at_] == '|') {
            ++at_;
            Fragment g = sequence();
            int split = add({});
            states_[split].out = f.start, states_[split].out2 = g.start;
            f.ends.insert(f.ends.end(), g.ends.begin(), g.ends.end());
            f.start = split;
        }
        return f;
    }

    Fragment sequence() {
        // The leading free state gives the fragment a start and an exit even when no piece
        // follows, so a sequence can be empty.
        int empty = add({});
        Fragment f{empty, {out_of(empty)}};
        while (at_ < text_.size() && text_[at_] != '|' && text_[at_] != ')') {
            Fragment g = piece();
            patch(f.ends, g.start);
            f.ends = g.ends;
        }
        return f;
    }

    Fragment piece() {
        Fragment f = atom();
        while (at_ < text_.size() && (text_[at_] == '*' || text_[at_] == '+' || text_[at_] == '?')) {
            char op = text_[at_++];
            int split = add({});
            states_[split].out = f.start;
            // For "?" the split leads into the body or straight out, so the exits of the body stay
            // open and the second exit of the split joins them.
            if (op == '?') {
                f.ends.push_back(out_of(split, true));
                f.start = split;
            } else {
                // The body returns to the split, which either repeats it or leaves. Starting at
                // the split lets "*" skip the body; starting at the body makes "+" pass through it
                // at least once.
                patch(f.ends, split);
                f = Fragment{op == '*' ? split : f.start, {out_of(split, true)}};
            }
        }
        return f;
    }

    Fragment atom() {
        State s;
        s.consumes = true;
        if (text_.compare(at_, 3, "(?:") == 0) {
            at_ += 3;
            Fragment f = alternation();
            // alternation stops on the closing parenthesis without taking it, so it is stepped
            // over here.
            ++at_;  // ")"
            return f;
        }
        if (text_[at_] == '[') {
            for (++at_; text_[at_] != ']'; ++at_) {
                unsigned char low = text_[at_];
                // A dash makes a range only when a member follows it before the bracket closes. In
                // "[a-cb]" the range takes "a-c", moving two bytes here and one in the loop
                // header, and "b" is then read alone.
                if (text_[at_ + 1] == '-' && text_[at_ + 2] != ']') {
                    for (unsigned c = low; c <= static_cast<unsigned char>(text_[at_ + 2]); ++c) s.bytes[c] = true;
                    at_ += 2;
                } else {
                    s.bytes[low] = true;
                }
            }
            ++at_;
        } else {
            s.bytes[static_cast<unsigned char>(text_[at_++])] = true;
        }
        int state = add(s);
        return Fragment{state, {out_of(state)}};
    }

    std::string text_;
    std::size_t at_ = 0;
    std::vector<State> states_;
    int start_ = 0, accept_ = 0;
};

// A longer match replaces the one found, an equal one does not, so the first rule wins a tie.
// Where nothing matches, one byte is skipped without a token, which keeps the scan moving.
std::vector<Token> reference_tokens(const std::vector<Nfa>& rules, const std::string& input) {
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < input.size();) {
        Token found{static_cast<int>(at), 0, 0};
        for (std::size_t r = 0; r < rules.size(); ++r) {
            int length = rules[r].longest(input, at);
            if (length > found.length) found = {static_cast<int>(at), length, static_cast<int>(r + 1)};
        }
        if (found.length) tokens.push_back(found), at += found.length;
        else ++at;
    }
    return tokens;
}

std::vector<Token> table_tokens(const std::string& tab, const std::string& input) {
    std::vector<std::array<int, 3>> rows;
    std::vector<std::array<int, 2>> pairs;
    // Rows and pairs are read from separate halves of the text, split at the head of the pair
    // array. This needs the pairs in the text itself, so the run must not put them in a data file.
    std::size_t table = tab.find("DFA_TABLE[][2]");
    std::string row_text = tab.substr(0, table), pair_text = tab.substr(table);
    std::regex triple(R"(\{(-?\d+), (-?\d+), (-?\d+)\})"), pair(R"(\{(-?\d+), (-?\d+)\})");
    for (std::sregex_iterator it(row_text.begin(), row_text.end(), triple), end; it != end; ++it)
        rows.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
    for (std::sregex_iterator it(pair_text.begin(), pair_text.end(), pair), end; it != end; ++it)
        pairs.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    std::vector<Token> tokens;
    for (std::size_t at = 0; at < input.size();) {
        int state = 0;
        Token best{static_cast<int>(at), 0, 0};
        for (std::size_t i = at; i < input.size(); ++i) {
            int next = -1;
            // A row holds the mark, the index of its first pair and the number of pairs. With row
            // {1, 2, 1}, for instance, only the pair at index 2 is looked at.
            for (int k = 0; k < rows[state][2]; ++k)
                if (pairs[rows[state][1] + k][0] == input[i]) {
                    // The loop does not stop at the first hit, so a second pair for the same byte
                    // is reported instead of being hidden by the order of the pairs.
                    EXPECT_EQ(next, -1) << "two pairs on one byte in state " << state;
                    next = pairs[rows[state][1] + k][1];
                }
            if (next < 0) break;
            state = next;
            // The mark is looked at only after a byte has been read, so an accepting start state
            // gives no empty token, just as in Nfa::longest.
            if (rows[state][0]) best = {static_cast<int>(at), static_cast<int>(i - at + 1), rows[state][0]};
        }
        if (best.length) tokens.push_back(best), at += best.length;
        else ++at;
    }
    return tokens;
}

std::string rules_text(const std::vector<std::string>& rules) {
    std::string text;
    for (const std::string& r : rules) text += r + "\n";
    return text;
}

TEST(RandomReference, TablesScanLikeTheReferenceScanner) {
    ScratchDir dir;
    dir.write_skeletons();
    // This generator runs on across all the specifications, separately from the seed of SpecMaker,
    // so an input depends on the ones drawn before it.
    std::mt19937 inputs(11);
    for (unsigned seed = 1; seed <= 600; ++seed) {
        SpecMaker maker(seed);
        maker.make();
        dir.write("spec.l", maker.spec);
        // The arguments are writable arrays because argv holds pointers to non-const char. "-k" is
        // needed to have "transit.tab" left for reading after the run.
        char arg0[] = "morv", arg1[] = "spec.l", arg2[] = "-k", arg3[] = "-c";
        char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
        std::FILE* messages = std::tmpfile();
        // The run takes place inside the test process, 600 times in a row, so it must carry
        // nothing over from one specification to the next.
        int status = run_with(4, argv, messages);
        std::fclose(messages);
        ASSERT_EQ(status, 0) << maker.spec;
        std::string tab = dir.read("transit.tab");
        std::vector<Nfa> rules;
        for (const std::string& r : maker.rules) rules.emplace_back(r);
        for (int n = 0; n < 12; ++n) {
            std::string input;
            // Inputs are one to eight bytes long. No rule can match "x", so it breaks up tokens
            // and tests how both scanners skip a byte.
            for (int i = 0, len = 1 + static_cast<int>(inputs() % 8); i < len; ++i) input += "abcx"[inputs() % 4];
            ASSERT_EQ(table_tokens(tab, input), reference_tokens(rules, input))
                << "seed " << seed << " input " << input << "\n"
                << maker.spec << rules_text(maker.rules);
        }
    }
}

}  // namespace
}  // namespace morv::test
