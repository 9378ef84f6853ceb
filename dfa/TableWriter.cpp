#include "dfa/TableWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/OutputFile.h"
#include "base/TextFile.h"
#include "dfa/TableText.h"

namespace morv {

namespace {

// A table file that cannot be created ends the run with status 1.
OutputFile create_table_file(RunState& run, const std::string& name) {
    FilePtr file(open_file(run.work_path(name), "w+b"));
    if (!file) open_failed(run, name, 1);
    return OutputFile(run, std::move(file), name);
}

// The texts that open a pair for each code of a one-byte label, " {65, "
// for "A", made once per table, so that no pair formats its code again.
class PairOpenings {
public:
    PairOpenings(const char* before, const char* after) : before_(before), after_(after) {
        for (int code = kLowest; code <= kHighest; ++code) {
            std::string text = before + std::to_string(code) + after;
            Opening& opening = openings_[static_cast<std::size_t>(code - kLowest)];
            std::memcpy(opening.text, text.data(), text.size());
            opening.size = static_cast<unsigned char>(text.size());
        }
    }

    // The opening of code, which symbolCode gives.
    void put(TableText& text, int code) const {
        if (code < kLowest || code > kHighest) {
            text.put(before_, std::strlen(before_)) << code;
            text.put(after_, std::strlen(after_));
            return;
        }
        const Opening& opening = openings_[static_cast<std::size_t>(code - kLowest)];
        if (opening.size <= 8) text.put_short(opening.text, opening.size);
        else text.put(opening.text, opening.size);
    }

private:
    static constexpr int kLowest = -128;
    static constexpr int kHighest = 255;
    struct Opening {
        char text[TableText::kRoom];
        unsigned char size;
    };
    const char* before_;
    const char* after_;
    std::array<Opening, kHighest - kLowest + 1> openings_{};
};

// The texts that close a pair for each target, "33}," for state 33 in the
// pair array, made once per table for the automaton's state numbers (every
// pair's target is one) as far as they fit in eight bytes: a pair's target
// is copied, not formatted.
class PairClosings {
public:
    PairClosings(int states, const char* after) : after_(after), after_size_(std::strlen(after)) {
        std::size_t fitting = 1;  // the numbers below have at most 8 - after_size_ digits
        for (std::size_t digits = after_size_; digits < sizeof(Closing::text); ++digits) fitting *= 10;
        texts_.resize(std::min(static_cast<std::size_t>(std::max(states, 0)), fitting));
        for (std::size_t n = 0; n < texts_.size(); ++n) {
            char text[TableText::kRoom];
            char* end = std::to_chars(text, text + sizeof text, static_cast<int>(n)).ptr;
            const std::size_t size = static_cast<std::size_t>(end - text) + after_size_;
            std::memcpy(end, after, after_size_);
            std::memcpy(texts_[n].text, text, size);
            texts_[n].size = static_cast<unsigned char>(size);
        }
    }

    void put(TableText& text, int value) const {
        if (value >= 0 && static_cast<std::size_t>(value) < texts_.size()) {
            const Closing& closing = texts_[static_cast<std::size_t>(value)];
            text.put_short(closing.text, closing.size);
            return;
        }
        text << value;
        text.put(after_, after_size_);
    }

private:
    struct Closing {
        char text[8];
        unsigned char size;
    };
    const char* after_;
    std::size_t after_size_;
    std::vector<Closing> texts_;
};

// symbolCode of the label of entry k; bytes are the list's bytes() or null.
int code_at(const LabelList& table, const unsigned char* bytes, std::size_t k) {
    return bytes ? static_cast<int>(static_cast<signed char>(bytes[k])) : symbolCode(table.label(k));
}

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
    const PairOpenings openings(" {", ", ");
    const PairClosings closings(master.Total_dfa, "},");
    for (const DState& state : master.states) {
        const unsigned char* bytes = state.Table.bytes();
        state.Table.visit_values([&](const auto* values) {
            for (std::size_t k = 0; k < state.Table.size(); ++k) {
                if (on_line < 7) {
                    ++on_line;
                } else {
                    pairs << "\n";
                    on_line = 0;
                }
                openings.put(pairs, code_at(state.Table, bytes, k));
                closings.put(pairs, values[k]);
            }
        });
    }
    pairs.flush();
    out.print(" 0 };\n");
}

// The data file replaces a planted link of its name instead of writing
// through it; it is renamed into place only when the run succeeds.
std::unique_ptr<AtomicOutput> write_data_file(RunState& run, const std::string& name, const Dfa& master) {
    auto data = std::make_unique<AtomicOutput>(run, name, AtomicOutput::Links::replace, 1);
    TableText pairs(data->file());
    const PairOpenings openings("", " ");
    const PairClosings closings(master.Total_dfa, "\n");
    for (const DState& state : master.states) {
        const unsigned char* bytes = state.Table.bytes();
        state.Table.visit_values([&](const auto* values) {
            for (std::size_t k = 0; k < state.Table.size(); ++k) {
                openings.put(pairs, code_at(state.Table, bytes, k));
                closings.put(pairs, values[k]);
            }
        });
    }
    pairs.flush();
    data->file().close();
    return data;
}

}  // namespace

void write_table_text(OutputFile& out, const Dfa& master, int version) {
    write_state_table(out, master, version);
    write_pair_array(out, master);
}

std::unique_ptr<AtomicOutput> writeTables(RunState& run, const std::string& file_name, const Dfa& master) {
    int version = run.options.version_number;
    OutputFile table = create_table_file(run, file_name);
    if (!run.options.dfa_data_file) {
        write_table_text(table, master, version);
        table.close();
        return nullptr;
    }
    write_state_table(table, master, version);
    int pairs = master.pair_count();
    table.print("#define DFA_TABLE_SIZE %d\n", pairs);
    table.print("int huge DFA_TABLE[%d][2];\n", pairs);
    std::string data_name = data_file_name(version);
    table.print("#define DFA_TABLE_FILE \"%s\"\n", data_name.c_str());
    table.close();
    return write_data_file(run, data_name, master);
}

}  // namespace morv
