#include "dfa/TableWriter.h"

#include <cstdio>

#include "base/FileNames.h"
#include "base/TextFile.h"

namespace morv {

namespace {

// A table or data file that cannot be created ends the run with status 1.
FilePtr create_file(RunState& run, const std::string& name) { return open_or_fail(run, name, "w+", 1); }

// The lowest rule number among the state's marks: the rule written first wins.
int accepting_rule(const DState& state) { return state.final_state.lowest(); }

void write_state_table(std::FILE* out, const Dfa& master, int version) {
    std::fprintf(out, "#define TOTAL_DFA %d\n", master.Total_dfa);
    std::fprintf(out, "#define DFA_STATES dfa_states%d\n", version);
    std::fprintf(out, "int dfa_states%d[][3] = { \n", version);
    int first_pair = 0;
    for (const DState& state : master.states) {
        int pairs = static_cast<int>(state.Table.size());
        std::fprintf(out, "     {%d, %d, ", accepting_rule(state), first_pair);
        std::fprintf(out, "%d}, \n", pairs);
        first_pair += pairs;
    }
    std::fprintf(out, "     0 };\n");
    std::fprintf(out, "#define DFA_TABLE dfa_table%d\n", version);
}

// Seven pairs on the first line, eight on every further one.
void write_pair_array(std::FILE* out, const Dfa& master) {
    std::fprintf(out, "int DFA_TABLE[][2] = {\n");
    int on_line = 0;
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table) {
            if (on_line < 7) {
                ++on_line;
            } else {
                std::fprintf(out, "\n");
                on_line = 0;
            }
            std::fprintf(out, " {%d, %d},", symbolCode(transition.label), transition.value);
        }
    std::fprintf(out, " 0 };\n");
}

int pair_count(const Dfa& master) {
    int pairs = 0;
    for (const DState& state : master.states) pairs += static_cast<int>(state.Table.size());
    return pairs;
}

void write_data_file(RunState& run, const std::string& name, const Dfa& master) {
    FilePtr data = create_file(run, name);
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table)
            std::fprintf(data.get(), "%d %d\n", symbolCode(transition.label), transition.value);
}

}  // namespace

void writeTables(RunState& run, const std::string& file_name, const Dfa& master) {
    int version = run.options.version_number;
    FilePtr table = create_file(run, file_name);
    write_state_table(table.get(), master, version);
    if (!run.options.dfa_data_file) {
        write_pair_array(table.get(), master);
        return;
    }
    int pairs = pair_count(master);
    std::fprintf(table.get(), "#define DFA_TABLE_SIZE %d\n", pairs);
    std::fprintf(table.get(), "int huge DFA_TABLE[%d][2];\n", pairs);
    std::string data_name = data_file_name(version);
    std::fprintf(table.get(), "#define DFA_TABLE_FILE \"%s\"\n", data_name.c_str());
    table.reset();
    write_data_file(run, data_name, master);
}

}  // namespace morv
