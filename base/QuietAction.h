// What a rule's action text surely does, read from the text alone: the one
// place that tells which actions are quiet, that is, return nothing, so
// that the scanner skips their tokens. --try, --diff and the direct-coded
// scanner's pass-over of quiet tokens all ask here.
//
// Only what is sure counts as quiet: an action that calls anything (a
// function, or a macro such as TOKEN(1, "WORD") that may expand to a
// return) or holds the word return other than in "return 0;" or
// "return NULL;" may return a value.
#pragma once

#include <string>

namespace morv {

enum class QuietAction {
    kEmpty,        // blanks, tabs and ";" only: no code runs
    kReturnsZero,  // "return 0;" or "return NULL;" alone: no code but the return of nothing
    kNoReturn,     // neither the word return nor a call: it may change variables, returns nothing
    kNotQuiet,     // anything else: it may return a value
};

QuietAction quiet_action(const std::string& action);

// The action returns nothing: the scanner skips its token.
inline bool is_quiet(QuietAction kind) { return kind != QuietAction::kNotQuiet; }
// The action does nothing else either: leaving out its call changes nothing.
inline bool does_nothing(QuietAction kind) { return kind == QuietAction::kEmpty || kind == QuietAction::kReturnsZero; }

}  // namespace morv
