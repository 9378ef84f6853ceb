#include "insight/PackedSize.h"

#include <cstdio>
#include <memory>

#include "dfa/SymbolCode.h"

namespace morv {

std::optional<morv_packed_tables> packed_tables(const Dfa& master, bool no_case) {
    // As dfa/TableWriter.cpp writes them: per state its lowest accepting rule,
    // its first pair and its number of pairs; per transition the label's code
    // and the target; each table closed by a row of zeros.
    const int pair_count = master.pair_count();
    std::unique_ptr<int[][3]> states(new int[master.states.size() + 1][3]());
    std::unique_ptr<int[][2]> pairs(new int[static_cast<std::size_t>(pair_count) + 1][2]());
    int next_pair = 0;
    for (std::size_t s = 0; s < master.states.size(); ++s) {
        const DState& state = master.states[s];
        states[s][0] = state.final_state.lowest();
        states[s][1] = next_pair;
        states[s][2] = static_cast<int>(state.Table.size());
        for (const LabelEntry& transition : state.Table) {
            pairs[next_pair][0] = symbolCode(transition.label);
            pairs[next_pair][1] = transition.value;
            ++next_pair;
        }
    }
    morv_packed_tables packed{};
    const int total = master.Total_dfa;
    const int failed = no_case ? morv_packed_tables_folded(states.get(), total, pairs.get(), pair_count, &packed)
                               : morv_packed_tables_exact(states.get(), total, pairs.get(), pair_count, &packed);
    if (failed != 0) return std::nullopt;
    return packed;
}

bool holds_built_in_skeleton(const std::string& file_name) {
    std::FILE* file = std::fopen(file_name.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
    std::fclose(file);
    return text.find(std::string(morv_scanner_skeleton, morv_scanner_skeleton_size)) != std::string::npos;
}

}  // namespace morv
