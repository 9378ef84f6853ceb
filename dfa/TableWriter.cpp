#include "dfa/TableWriter.h"

#include <cstdio>

#include "base/FileNames.h"
#include "base/OutputFile.h"
#include "base/TextFile.h"

namespace morv {

namespace {

// A table file that cannot be created ends the run with status 1.
OutputFile create_table_file(RunState& run, const std::string& name) {
    FilePtr file(open_file(run.work_path(name), "w+"));
    if (!file) open_failed(run, name, 1);
    return OutputFile(run, std::move(file), name);
}

// The lowest rule number among the state's marks: the rule written first wins.
int accepting_rule(const DState& state) { return state.final_state.lowest(); }

void write_state_table(OutputFile& out, const Dfa& master, int version) {
    out.print("#define TOTAL_DFA %d\n", master.Total_dfa);
    out.print("#define DFA_STATES dfa_states%d\n", version);
    out.print("int dfa_states%d[][3] = { \n", version);
    int first_pair = 0;
    for (const DState& state : master.states) {
        int pairs = static_cast<int>(state.Table.size());
        out.print("     {%d, %d, ", accepting_rule(state), first_pair);
        out.print("%d}, \n", pairs);
        first_pair += pairs;
    }
    out.print("     0 };\n");
    out.print("#define DFA_TABLE dfa_table%d\n", version);
}

// Seven pairs on the first line, eight on every further one.
void write_pair_array(OutputFile& out, const Dfa& master) {
    out.print("int DFA_TABLE[][2] = {\n");
    int on_line = 0;
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table) {
            if (on_line < 7) {
                ++on_line;
            } else {
                out.print("\n");
                on_line = 0;
            }
            out.print(" {%d, %d},", symbolCode(transition.label), transition.value);
        }
    out.print(" 0 };\n");
}

int pair_count(const Dfa& master) {
    int pairs = 0;
    for (const DState& state : master.states) pairs += static_cast<int>(state.Table.size());
    return pairs;
}

// The data file replaces a planted link of its name instead of writing
// through it; it is renamed into place only when the run succeeds.
std::unique_ptr<AtomicOutput> write_data_file(RunState& run, const std::string& name, const Dfa& master) {
    auto data = std::make_unique<AtomicOutput>(run, name, AtomicOutput::Links::replace, 1);
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table)
            data->file().print("%d %d\n", symbolCode(transition.label), transition.value);
    data->file().close();
    return data;
}

}  // namespace

std::unique_ptr<AtomicOutput> writeTables(RunState& run, const std::string& file_name, const Dfa& master) {
    int version = run.options.version_number;
    OutputFile table = create_table_file(run, file_name);
    write_state_table(table, master, version);
    if (!run.options.dfa_data_file) {
        write_pair_array(table, master);
        table.close();
        return nullptr;
    }
    int pairs = pair_count(master);
    table.print("#define DFA_TABLE_SIZE %d\n", pairs);
    table.print("int huge DFA_TABLE[%d][2];\n", pairs);
    std::string data_name = data_file_name(version);
    table.print("#define DFA_TABLE_FILE \"%s\"\n", data_name.c_str());
    table.close();
    return write_data_file(run, data_name, master);
}

}  // namespace morv
