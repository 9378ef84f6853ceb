// The flex pattern language read into a Pattern: characters, "strings",
// escapes, ., bracket expressions with ranges, [:name:] classes, negation and
// the {-} {+} operators, {name}, * + ? {n} {n,} {n,m}, groups at any depth,
// |, and the (?i: ) (?s: ) (?x: ) (?# ) forms. Case folding is done here:
// under i every letter's set holds both cases. A definition is parsed once
// per set of flags it is used under and shared from then on.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "flexspec/Cursor.h"
#include "flexspec/Pattern.h"
#include "flexspec/Refusal.h"
#include "flexspec/Utf8Ranges.h"

namespace morv::flex {

struct Flags {
    bool fold = false;      // i: letters match both cases
    bool dot_all = false;   // s: . matches a line feed too
    bool extended = false;  // x: blanks between elements are ignored
    int bits() const { return (fold ? 1 : 0) | (dot_all ? 2 : 0) | (extended ? 4 : 0); }
};

struct FlexDefinition {
    std::string name;
    std::string text;  // the pattern, trailing blanks removed
    Place place;       // of the pattern's first character
};

struct ParseSettings {
    bool utf8 = false;              // classes and . are sets of code points, matched as UTF-8
    bool seven_bit = false;         // . and negated classes stop at 0x7f
    bool case_insensitive = false;  // %option case-insensitive
};

// Nesting of groups and definitions deeper than this is refused.
inline constexpr int kMaxDepth = 100;
// The largest count a repetition {n,m} may give.
inline constexpr int kMaxRepeat = 10000;

class PatternParser {
public:
    PatternParser(Pattern& pattern, const std::vector<FlexDefinition>& definitions, ParseSettings settings,
                  std::vector<Note>& notes);

    // A rule's pattern, from the cursor to the first blank or tab that stands
    // outside brackets, quotes and (?x: ); the cursor is left there.
    int rule_pattern(Cursor& cursor);
    // Definition number index under flags; refused constructs are reported
    // at the definition's own line.
    int definition(int index, Flags flags, int depth = 0);
    Flags default_flags() const;

private:
    int regex(Cursor& cursor, Flags flags, int depth);
    int series(Cursor& cursor, Flags flags, int depth);
    int singleton(Cursor& cursor, Flags flags, int depth);
    int atom(Cursor& cursor, Flags flags, int depth);
    int group(Cursor& cursor, Flags flags, int depth);
    int quoted(Cursor& cursor, Flags flags);
    int reference(Cursor& cursor, Flags flags, int depth);
    bool counted_repeat(Cursor& cursor, int& min, int& max);
    CodeSet bracket_set(Cursor& cursor, Flags flags);  // ClassParser.cpp
    CodeSet bracket_members(Cursor& cursor, Flags flags);
    int class_node(Cursor& cursor, Flags flags);
    int dot(Flags flags, Place place);
    int char_node(std::uint32_t code, Flags flags, Place place);
    int set_node(CodeSet set, Place place, bool dropped_nul_ok);
    void skip_blanks(Cursor& cursor, Flags flags);

    Pattern& pattern_;
    const std::vector<FlexDefinition>& definitions_;
    ParseSettings settings_;
    std::vector<Note>& notes_;
    std::map<std::pair<int, int>, int> parsed_;  // (definition, flag bits) to its node
    std::vector<bool> in_progress_;
    bool nul_noted_ = false;
    bool in_definition_ = false;
};

// Adds the other case of every ASCII letter in set.
CodeSet fold_case(const CodeSet& set);

}  // namespace morv::flex
