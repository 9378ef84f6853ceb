// A small generator of flex specifications for the comparison with flex:
// every pattern operator (escapes, strings, ., classes with ranges,
// negation, [:name:] and {-} {+}, references, * + ? {n} {n,} {n,m},
// groups nested inside groups, |, (?i: ) (?s: ) (?x: ) (?# )), with
// definitions named as MORV would misread them (D, L, SpacE, HtaB), and
// inputs made of texts that the rules match, glued and mutated.
#pragma once

#include "flexspec/FlexHarness.h"

namespace morv::test {

FlexCase random_flex_case(unsigned seed);

}  // namespace morv::test
