// Room dfa/: the automata: rule automata built from trees, the growing
// master, class substitution, reorganisation and the tables written from
// the master. It may include retree/ and base/.
//
// The automaton stage as a whole: its passes in the order a run calls them,
// for the rule compiler (compile/RuleCompiler.cpp), which includes this header.
//
//   per rule, in file order:
//     build_rule_dfa         RuleDfa.h        the rule's tree -> its automaton
//                                             (subset construction over
//                                             positions; SetIndex numbers sets)
//     build_literal_dfa      LiteralDfa.h     a literal rule's text -> the
//                                             chain that build_rule_dfa
//                                             would make from its tree
//     GrowingMaster::merge   GrowingMaster.h  rule automaton into the master,
//                                             adding only states where the rule
//                                             is alive; ProgressCount gives the
//                                             -m dots after it
//   once, after the last rule:
//     GrowingMaster::take    GrowingMaster.h  the master, start state at 0
//     substitute             Substitute.h     each used class name -> one
//                                             transition per member
//     reorganise             Reorganise.h     deterministic again, numbered
//                                             breadth-first (merge_sets in
//                                             SetMerge.h, with LabelGroups and
//                                             SetIndex)
//     writeTables            TableWriter.h    "transit.tab" (and under -h the
//                                             data file), codes by symbolCode
//
// The types: Dfa, DState, LabelList, LabelEntry, Label. merge_numbered (Reorganise.h) is the
// merge that renumbers the whole master; only tests and the benchmark use it.
#pragma once

#include "dfa/Dfa.h"
#include "dfa/GrowingMaster.h"
#include "dfa/LiteralDfa.h"
#include "dfa/Reorganise.h"
#include "dfa/RuleDfa.h"
#include "dfa/Substitute.h"
#include "dfa/SymbolCode.h"
#include "dfa/TableWriter.h"
