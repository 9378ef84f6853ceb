#include "direct/DirectWriter.h"

#include <map>
#include <set>

#include "base/OutputFile.h"
#include "base/TextFile.h"
#include "direct/ByteAutomaton.h"
#include "direct/LiteralLookup.h"
#include "direct/StateCode.h"
#include "skeleton/parts/direct_info.h"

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

// The information word of every state; MORV_LOOK_UP_RULE where literals
// The tables of the slow paths' step: where states times byte classes stay
// below kStepTableCells, a table of the byte classes (bytes that every state
// sends alike) and one of each state's target by class, plus 1 (0 for none),
// which take a step in two reads as the table scanner does; above, the runs
// of each state's bytes (range_tables).
constexpr std::size_t kStepTableCells = 1 << 16;

std::string step_tables(const std::vector<ByteState>& states) {
    std::map<std::vector<int>, int> by_column;
    std::vector<int> byte_class(256);
    for (int c = 0; c < 256; ++c) {
        std::vector<int> column;
        for (const ByteState& state : states) column.push_back(state.next[c]);
        byte_class[c] = by_column.emplace(std::move(column), static_cast<int>(by_column.size())).first->second;
    }
    const std::size_t classes = by_column.size();
    if (states.size() * classes > kStepTableCells) return range_tables(states);
    std::vector<int> representative(classes, -1);
    for (int c = 0; c < 256; ++c)
        if (representative[byte_class[c]] < 0) representative[byte_class[c]] = c;
    std::vector<unsigned> to;
    for (const ByteState& state : states)
        for (int first : representative) to.push_back(static_cast<unsigned>(state.next[first] + 1));
    const char* target = states.size() < 65535 ? "unsigned short" : "unsigned";
    return "#define MORV_STEP_CLASSES " + std::to_string(classes) +
           "u\nstatic const unsigned char morv_step_class[] = {\n" + number_list(byte_class, "") + "};\nstatic const " +
           target + " morv_step_to[] = {\n" + number_list(to, "") + "};\n";
}

// taken out of the code are looked up after its rule.
std::string info_table(const std::vector<ByteState>& states, const std::vector<char>& quiet,
                       const std::vector<TakenLiteral>& literals) {
    std::set<int> looked_up;
    for (const TakenLiteral& literal : literals) looked_up.insert(literal.after);
    std::vector<unsigned> info;
    for (const ByteState& state : states)
        info.push_back(StateCode::info(state, quiet) | (looked_up.count(state.rule) ? MORV_LOOK_UP_RULE : 0u));
    return "static const unsigned morv_state_info[] = {\n" + number_list(info, "u") + "};\n";
}

// The end of a function after the first: the state it stopped in, as its
// complement, or the state in another function to go on in.
std::string function_tail(const CodeUse& use) {
    return std::string("stop:\n    state = ~state;\n") + (use.leave ? "leave:\n" : "") +
           "    walk->p = p;\n    return state;\n";
}

// The switch that enters the block of a state of the function, from first
// to end, after a refill or a return from another function.
std::string entry_switch(int first, int end) {
    std::string text = "    switch (state) {\n";
    for (int s = first + 1; s < end; ++s)
        text += "    case " + std::to_string(s) + ": goto s" + std::to_string(s) + ";\n";
    return text + "    default: goto s" + std::to_string(first) + ";\n    }\n";
}

// The first function, LEXER itself: the token loop of the skeleton's macros
// (skeleton/parts/direct_quiet.c) around the blocks of its states and the
// hubs they jump to, the walk through the other functions and the stop.
std::string first_function(const StateCode& writer, const CodeUse& use, const std::string& body, int end,
                           bool looks_up) {
    std::string text = "MORV_VALUE LEXER(MORV_LEXER_PARAMETERS)\n{\n";
    if (!writer.start_table().empty()) text += "#ifdef MORV_COMPUTED_GOTO\n" + writer.start_table() + "#endif\n";
    text += "    MORV_LEXER_LOCALS;\n";
    // Under GNU C the start state may be the only block that reads c.
    if (use.byte) text += writer.start_table().empty() ? "    unsigned c;\n" : "    MORV_MAYBE_UNUSED unsigned c;\n";
    text += "    MORV_LEXER_START;\nnext:\n    MORV_TOKEN_START;\n" + body;
    if (use.leave) text += "leave:\n    MORV_LEAVE;\n";
    text += std::string("stop:\n    MORV_STOPPED(") + (looks_up ? "MORV_LOOK_UP" : "(void)0") + ");\nenter:\n";
    if (use.leave) text += "    if (state >= MORV_CHUNK) goto leave;\n";
    return text + entry_switch(0, end) + "}\n";
}

// One function of the code: the blocks of its own states, then copies of
// the hubs they jump to; entered at the state its caller names. The first
// is morv_match, the others take the walk.
std::string chunk_function(const std::vector<ByteState>& states, const std::vector<char>& hub,
                           const std::vector<char>& quiet, int index, int chunk, ByteMaps& maps, bool looks_up) {
    const int first = index * chunk, end = std::min<int>(first + chunk, states.size());
    std::vector<char> local(states.size(), 0);
    for (int s = first; s < end; ++s) local[s] = 1;
    CodeUse use;
    StateCode writer(states, local, hub, quiet, maps, use, index == 0);
    std::string body;
    for (int s = first; s < end; ++s) body += writer.code(s);
    for (int s : std::set<int>(use.hubs)) body += writer.code(s);
    if (index == 0) return first_function(writer, use, body, end, looks_up);
    const std::string start = std::to_string(first);
    std::string text = "static int morv_code" + std::to_string(index) +
                       "(MORV_SELF_ struct morv_walk *walk, int state)\n{\n"
                       "    unsigned char *p = walk->p;\n";
    if (use.end) text += "    unsigned char *const end = walk->end;\n";
    if (use.byte) text += "    unsigned c;\n";
    text += "    if (state != " + start + ") goto enter;\n" + body + function_tail(use) + "enter:\n";
    return text + entry_switch(first, end) + "}\n";
}

// The information word of a token of each literal rule taken out.
std::vector<unsigned> literal_info(const std::vector<TakenLiteral>& literals, const std::vector<char>& quiet) {
    std::vector<unsigned> info;
    for (const TakenLiteral& literal : literals) {
        if (info.size() <= static_cast<std::size_t>(literal.rule)) info.resize(literal.rule + 1, 0);
        ByteState state;
        state.rule = literal.rule;
        state.line_feeds = literal.text.find('\n') != std::string::npos;
        info[literal.rule] = StateCode::info(state, quiet);
    }
    return info;
}

}  // namespace

void write_direct_code(RunState& run, const std::string& file_name, const LiteralSplit& code,
                       const std::vector<char>& quiet) {
    FilePtr file(open_file(run.work_path(file_name), "w+b"));
    if (!file) open_failed(run, file_name, 1);
    OutputFile out(run, std::move(file), file_name);
    const bool no_case = run.options.no_case;
    const std::vector<ByteState>& states = code.states;
    const int total = static_cast<int>(states.size());
    const int chunk = total <= kOneFunctionStates ? std::max(total, 1) : kCodeChunk;
    const int chunks = (total + chunk - 1) / chunk;
    out.print("#define TOTAL_DFA %d\n#define MORV_CHUNK %d\n", total, chunk);
    out.write(info_table(states, quiet, code.literals));
    out.write(step_tables(states));
    out.write(literal_table(code.literals, literal_info(code.literals, quiet), no_case));
    for (int k = 1; k < chunks; ++k)
        out.print("static int morv_code%d(MORV_SELF_ struct morv_walk *walk, int state);\n", k);
    if (chunks > 1) {
        // The first function calls the others through this table.
        out.write("static int (*const morv_code[])(MORV_SELF_ struct morv_walk *, int) = {\n    0,\n");
        for (int k = 1; k < chunks; ++k) out.print("    morv_code%d,\n", k);
        out.write("};\n");
    }
    std::vector<char> hub(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) hub[s] = StateCode::is_hub(states[s], static_cast<int>(s));
    ByteMaps maps;
    std::string functions;
    for (int k = 0; k < chunks; ++k)
        functions += chunk_function(states, hub, quiet, k, chunk, maps, !code.literals.empty());
    out.write(maps.declaration());
    out.write(functions);
    out.close();
}

}  // namespace morv
