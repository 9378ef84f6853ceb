#include "direct/DirectWriter.h"

#include <set>

#include "base/OutputFile.h"
#include "base/TextFile.h"
#include "direct/ByteAutomaton.h"
#include "direct/StateCode.h"

namespace morv {

namespace {

// Numbers separated by commas, sixteen to a line.
template <typename Number>
std::string number_list(const std::vector<Number>& numbers, const char* suffix) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        text += std::to_string(numbers[k]) + suffix;
        if (k + 1 < numbers.size()) text += k % 16 == 15 ? ",\n" : ", ";
    }
    return text + "\n";
}

// Each state's bytes as runs of one target: the first byte of each run and
// its target plus 1 (0 for none), from morv_range_first[state] on.
std::string range_tables(const std::vector<ByteState>& states) {
    std::vector<unsigned> first, to;
    std::vector<int> low;
    for (const ByteState& state : states) {
        first.push_back(static_cast<unsigned>(low.size()));
        for (int c = 0; c < 256; ++c) {
            if (c > 0 && state.next[c] == state.next[c - 1]) continue;
            low.push_back(c);
            to.push_back(static_cast<unsigned>(state.next[c] + 1));
        }
    }
    first.push_back(static_cast<unsigned>(low.size()));
    const char* target = states.size() < 65535 ? "unsigned short" : "unsigned";
    return "static const unsigned morv_range_first[] = {\n" + number_list(first, "") +
           "};\nstatic const unsigned char morv_range_low[] = {\n" + number_list(low, "") + "};\nstatic const " +
           target + " morv_range_to[] = {\n" + number_list(to, "") + "};\n";
}

std::string info_table(const std::vector<ByteState>& states, const std::vector<char>& quiet) {
    std::vector<unsigned> info;
    for (const ByteState& state : states) info.push_back(StateCode::info(state, quiet));
    return "static const unsigned morv_state_info[] = {\n" + number_list(info, "u") + "};\n";
}

// The end of every function of the code: the state it stopped in, as its
// complement, or the state in another function to go on in.
std::string function_tail(const CodeUse& use) {
    return std::string("stop:\n    state = ~state;\n") + (use.leave ? "leave:\n" : "") +
           (use.token ? "    walk->token = token;\n" : "") + "    walk->p = p;\n    return state;\n";
}

// One function of the code: the blocks of its own states, then copies of
// the hubs they jump to; entered at the state its caller names.
std::string chunk_function(const std::vector<ByteState>& states, const std::vector<char>& hub,
                           const std::vector<char>& quiet, int index, ByteMaps& maps) {
    const int first = index * kCodeChunk, end = std::min<int>(first + kCodeChunk, states.size());
    std::vector<char> local(states.size(), 0);
    for (int s = first; s < end; ++s) local[s] = 1;
    CodeUse use;
    StateCode writer(states, local, hub, quiet, maps, use, index == 0, kCodeChunk);
    std::string body;
    for (int s = first; s < end; ++s) body += writer.code(s);
    for (int s : std::set<int>(use.hubs)) body += writer.code(s);
    const std::string start = std::to_string(first);
    std::string text = "static " + std::string(index == 0 ? "MORV_IN_LINE " : "") + "int morv_code" +
                       std::to_string(index) +
                       "(MORV_SELF_ struct morv_walk *walk, int state)\n{\n"
                       "    const unsigned char *p = walk->p;\n";
    if (use.end) text += "    const unsigned char *const end = walk->end;\n";
    if (use.token) text += "    const unsigned char *token = walk->token;\n";
    if (use.byte) text += "    unsigned c;\n";
    text +=
        "    if (state != " + start + ") goto enter;\n" + body + function_tail(use) + "enter:\n    switch (state) {\n";
    for (int s = first + 1; s < end; ++s)
        text += "    case " + std::to_string(s) + ": goto s" + std::to_string(s) + ";\n";
    return text + "    default: goto s" + start + ";\n    }\n}\n";
}

}  // namespace

void write_direct_code(RunState& run, const std::string& file_name, const Dfa& master, const std::vector<char>& quiet) {
    FilePtr file(open_file(run.work_path(file_name), "w+b"));
    if (!file) open_failed(run, file_name, 1);
    OutputFile out(run, std::move(file), file_name);
    const std::vector<ByteState> states = byte_automaton(master, run.options.no_case);
    const int chunks = (static_cast<int>(states.size()) + kCodeChunk - 1) / kCodeChunk;
    out.print("#define TOTAL_DFA %d\n#define MORV_CHUNK %d\n", static_cast<int>(states.size()), kCodeChunk);
    out.write(info_table(states, quiet));
    out.write(range_tables(states));
    // The first function calls the others by name.
    for (int k = 1; k < chunks; ++k)
        out.print("static int morv_code%d(MORV_SELF_ struct morv_walk *walk, int state);\n", k);
    std::vector<char> hub(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) hub[s] = StateCode::is_hub(states[s], static_cast<int>(s));
    ByteMaps maps;
    std::string functions;
    for (int k = 0; k < chunks; ++k) functions += chunk_function(states, hub, quiet, k, maps);
    out.write(maps.declaration());
    out.write(functions);
    // The first function is called by name only (morv_match).
    out.write("static int (*const morv_code[])(MORV_SELF_ struct morv_walk *, int) = {\n    0,\n");
    for (int k = 1; k < chunks; ++k) out.print("    morv_code%d,\n", k);
    out.write("};\n");
    out.close();
}

}  // namespace morv
