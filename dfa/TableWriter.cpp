#include "dfa/TableWriter.h"

#include <charconv>
#include <cstdio>
#include <string>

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

// The table text of many rows, gathered and written in large pieces: one
// formatted write per number made a third of a run's time.
class TableText {
public:
    explicit TableText(OutputFile& out) : out_(out) {}

    TableText& operator<<(const char* text) {
        text_ += text;
        return *this;
    }
    // As "%d" writes it.
    TableText& operator<<(int number) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        text_.append(digits, end);
        if (text_.size() >= kPiece) flush();
        return *this;
    }
    void flush() {
        out_.write(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;
    OutputFile& out_;
    std::string text_;
};

// The lowest rule number among the state's marks: the rule written first wins.
int accepting_rule(const DState& state) { return state.final_state.lowest(); }

void write_state_table(OutputFile& out, const Dfa& master, int version) {
    out.print("#define TOTAL_DFA %d\n", master.Total_dfa);
    out.print("#define DFA_STATES dfa_states%d\n", version);
    out.print("int dfa_states%d[][3] = { \n", version);
    int first_pair = 0;
    TableText rows(out);
    for (const DState& state : master.states) {
        int pairs = static_cast<int>(state.Table.size());
        rows << "     {" << accepting_rule(state) << ", " << first_pair << ", " << pairs << "}, \n";
        first_pair += pairs;
    }
    rows.flush();
    out.print("     0 };\n");
    out.print("#define DFA_TABLE dfa_table%d\n", version);
}

// Seven pairs on the first line, eight on every further one.
void write_pair_array(OutputFile& out, const Dfa& master) {
    out.print("int DFA_TABLE[][2] = {\n");
    int on_line = 0;
    TableText pairs(out);
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table) {
            if (on_line < 7) {
                ++on_line;
            } else {
                pairs << "\n";
                on_line = 0;
            }
            pairs << " {" << symbolCode(transition.label) << ", " << transition.value << "},";
        }
    pairs.flush();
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
    TableText pairs(data->file());
    for (const DState& state : master.states)
        for (const LabelEntry& transition : state.Table)
            pairs << symbolCode(transition.label) << " " << transition.value << "\n";
    pairs.flush();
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
