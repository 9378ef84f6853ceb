// Random specifications over the whole expression syntax, each written twice:
// as MORV reads it and as RE2 patterns (Latin-1, one pattern per rule).
#pragma once

#include <bitset>
#include <random>
#include <string>
#include <vector>

namespace morv::test {

// One specification and the RE2 pattern of each of its rules, in order.
struct WrittenSpec {
    std::string text;
    std::vector<std::string> patterns;
    std::string alphabet;  // bytes the specification names, for inputs
};

using ByteSet = std::bitset<256>;

class SpecWriter {
public:
    explicit SpecWriter(unsigned seed) : random_(seed) {}

    // no_case: the run folds literal rules and the input's a to z to upper
    // case, so the patterns of literal rules are folded here too.
    WrittenSpec write(bool no_case);

private:
    // A piece of expression in both spellings and the bytes it names.
    struct Piece {
        std::string morv;
        std::string re2;
        ByteSet bytes;
    };
    struct Definition {
        std::string name;
        bool is_class;
        Piece expression;
    };

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }
    unsigned char any_byte();
    unsigned char plain_byte();
    unsigned char bracket_byte();

    Piece bracket();
    Piece atom();
    Piece item();
    Piece group();
    Piece expression(bool starts_with_bracket);
    std::string blanks();
    std::string postfix_operator(int choices);

    std::mt19937 random_;
    std::vector<Definition> definitions_;
    ByteSet named_;
};

// The RE2 text of a pattern that matches exactly the byte c.
std::string re2_byte(unsigned char c);

// The RE2 text of a pattern that matches one byte of the set (NUL never).
std::string re2_set(ByteSet bytes);

}  // namespace morv::test
