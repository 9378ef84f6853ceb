// Random rule patterns as blank-separated token texts, for the tests that
// compare builders on many patterns: a grammar says which operands and which
// shapes may come, and the shapes a pattern of depth 0 may take.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace morv::test {

enum class Shape {
    operand,       // one of the grammar's operands
    juxtaposed,    // two patterns, concatenation implicit
    concatenated,  // two patterns joined by an explicit ConP
    alternation,   // LeftP p OrP q RightP
    closure,       // LeftP p RightP StarP
    double_star,   // an operand StarP StarP
    nested_star,   // LeftP LeftP p RightP StarP q RightP StarP
    optional,      // LeftP p OrP EpsiloN RightP
};

struct PatternGrammar {
    std::vector<const char*> operands;
    std::vector<Shape> shapes;
    unsigned leaf_shapes;  // depth 0 picks among the first leaf_shapes shapes
};

inline std::string random_pattern(std::mt19937& random, int depth, const PatternGrammar& g) {
    auto count = static_cast<unsigned>(depth > 0 ? g.shapes.size() : g.leaf_shapes);
    Shape shape = g.shapes[random() % count];
    auto operand = [&] { return std::string(g.operands[random() % g.operands.size()]); };
    switch (shape) {
        case Shape::operand:
            return operand();
        case Shape::juxtaposed:
            return random_pattern(random, depth - 1, g) + " " + random_pattern(random, depth - 1, g);
        case Shape::concatenated:
            return random_pattern(random, depth - 1, g) + " ConP " + random_pattern(random, depth - 1, g);
        case Shape::alternation:
            return "LeftP " + random_pattern(random, depth - 1, g) + " OrP " + random_pattern(random, depth - 1, g) +
                   " RightP";
        case Shape::closure:
            return "LeftP " + random_pattern(random, depth - 1, g) + " RightP StarP";
        case Shape::double_star:
            return operand() + std::string(" StarP StarP");
        case Shape::nested_star:
            return "LeftP LeftP " + random_pattern(random, depth - 1, g) + " RightP StarP " +
                   random_pattern(random, depth - 1, g) + " RightP StarP";
        case Shape::optional:
            return "LeftP " + random_pattern(random, depth - 1, g) + " OrP EpsiloN RightP";
    }
    return "";
}

}  // namespace morv::test
