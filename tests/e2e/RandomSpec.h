// Small random specifications and inputs over a few letters, digits and
// blanks, for tests that compare two ways of scanning: definitions of classes
// (with ranges), of expressions (groups, alternatives, postfix operators,
// references to earlier definitions) and rules, literal or by reference,
// whose actions return "Rk" or are empty.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace morv::test {

// Builds specification text and input text from one seeded generator, so a seed repeats its texts
// only if the calls come in the same order. Each specification starts a fresh list of definition
// names, which its expressions and rules then draw on for references. Inputs share the letters of
// the patterns, so matches are likely.
class RandomSpec {
public:
    explicit RandomSpec(unsigned seed) : random_(seed) {}

    std::string specification() {
        names_.clear();
        std::string spec = "%%\n";
        const int definitions = pick(1, 4);
        for (int i = 0; i < definitions; ++i) {
            std::string name = "d" + std::to_string(i);
            spec += name + " " + (pick(0, 2) == 0 ? bracket() : expression()) + "\n";
            // Added only once its own text is built, so a definition can refer to earlier ones but
            // not to itself or later ones.
            names_.push_back(name);
        }
        spec += "%%\n";
        const int rules = pick(2, 6);
        for (int k = 1; k <= rules; ++k) {
            // At least one definition exists here, so size() - 1 cannot wrap around.
            std::string pattern = pick(0, 1) == 0 ? "{" + names_[pick(0, names_.size() - 1)] + "}" : literal();
            spec += pattern + (pick(0, 3) == 0 ? "" : " return \"R" + std::to_string(k) + "\";") + "\n";
        }
        return spec + "%%\n";
    }

    std::string input() {
        static const char bytes[] = "abAB01x  \n\t#";
        std::string text;
        const int length = pick(0, 40);
        // Bounds are inclusive: 12 characters and the closing NUL give sizeof 13, so the last
        // index is 11.
        for (int i = 0; i < length; ++i) text += bytes[pick(0, sizeof bytes - 2)];
        if (pick(0, 4) == 0) text += "\xff";
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <typename T>
    int pick(int low, T high) {
        // The cast makes both arguments int, which selects the plain overload above instead of
        // this template again.
        return pick(low, static_cast<int>(high));
    }

    char letter() {
        static const char letters[] = "abAB01x";
        return letters[pick(0, sizeof letters - 2)];
    }

    std::string literal() {
        std::string text;
        for (int i = pick(1, 3); i > 0; --i) text += letter();
        return text;
    }

    std::string bracket() {
        switch (pick(0, 3)) {
            case 0:
                return "[A-B]";
            case 1:
                return "[ab\\t ]";
            case 2:
                return "[0-1x]";
            default:
                return std::string("[") + letter() + letter() + "]";
        }
    }

    std::string atom() {
        const int kind = pick(0, 3);
        // In the first definition no name exists yet, so kind 0 falls through to a single letter.
        if (kind == 0 && !names_.empty()) return "{" + names_[pick(0, names_.size() - 1)] + "}";
        if (kind == 1) return bracket();
        if (kind == 2) return "(" + std::string(1, letter()) + bracket() + ")";
        return std::string(1, letter());
    }

    std::string postfix() {
        // Two empty entries of five leave two atoms in five without an operator.
        static const char* const operators[] = {"", "", "*", "+", "?"};
        return operators[pick(0, 4)];
    }

    std::string expression() {
        std::string text = atom() + postfix();
        for (int i = pick(0, 2); i > 0; --i) text += (pick(0, 3) == 0 ? "|" : "") + atom() + postfix();
        return text;
    }

    std::mt19937 random_;
    std::vector<std::string> names_;
};

}  // namespace morv::test
