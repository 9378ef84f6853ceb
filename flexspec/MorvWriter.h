// Writes a Pattern as MORV definitions. MORV's expressions have no nested
// groups, no counted repetition and no escapes outside brackets but the
// quoting of one character, and a definition line holds at most 254
// characters; so every byte set becomes a class definition (one per set,
// shared), every part that needs grouping becomes a definition of its own
// that is then referred to (a reference carries its own parentheses), and
// counted repetitions are spelt out through definitions that double, so a
// count of n takes about log2(n) lines. See note [morv traps].
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "flexspec/Pattern.h"
#include "flexspec/PatternParser.h"
#include "flexspec/Refusal.h"

namespace morv::flex {

// The longest expression text a generated line holds after its name.
inline constexpr size_t kBodyLimit = 160;

class MorvWriter {
public:
    // upper_fold: MORV folds the input to upper case (case-insensitive), so
    // every letter of a definition is written in upper case.
    MorvWriter(Pattern& pattern, const std::vector<FlexDefinition>& definitions, bool upper_fold);

    // The MORV name of flex definition index: its own name when that is
    // safe, else a new one.
    const std::string& name_of(int index) const { return names_[static_cast<size_t>(index)]; }
    // Writes definition index, parsed as node (a ref node); false when it
    // matches only the empty string and no line is written.
    bool write_definition(int index, int node, Place place);
    // The first word of a rule line: a literal word where MORV reads the
    // pattern so, else a reference to a definition.
    std::string rule_word(int node, Place place);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Piece {
        enum Shape { atom, item, seq, alt };
        std::string text;
        Shape shape = seq;
        bool empty = false;
    };

    Piece lower(int node, Place place);
    Piece lower_bytes(const ByteSet& set, Place place);
    Piece lower_seq(const Node& node, Place place);
    Piece lower_alt(const Node& node, Place place);
    Piece lower_repeat(const Node& node, Place place);
    std::string atom_text(const Piece& piece);
    std::string define(const std::string& body);
    std::string join_limited(std::vector<std::string> items, const std::string& separator);
    std::string class_reference(const ByteSet& set, Place place);
    std::vector<std::string> class_bodies(const ByteSet& set, Place place) const;
    std::string fresh_name(const std::string& prefix);
    std::string literal_word(int node) const;
    ByteSet written_set(const ByteSet& set) const;

    Pattern& pattern_;
    bool upper_fold_;
    std::vector<std::string> names_;
    std::set<std::string> taken_;
    std::map<int, Piece> lowered_;                // node to its text
    std::map<std::string, std::string> bodies_;   // generated body to its name
    std::map<std::string, std::string> classes_;  // byte set to its class name
    std::vector<std::string> lines_;
    int counter_ = 0;
};

// True for a name MORV reads as a name: at least two characters, none of the
// texts its token lists give a meaning of their own (SpacE, LeftP, ...),
// no blank, brace or control character.
bool safe_morv_name(const std::string& name);

}  // namespace morv::flex
