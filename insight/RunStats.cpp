/*
 * Prints a block of measurements at the end of a run, taking sizes from the files on disk and
 * counts from the finished automaton. Construction starts the clock; tables_written and
 * code_written then store what they are given, and print puts it all together. The stored sizes
 * and counts start at -1, and a value still negative drops its lines from the block. An empty
 * output_name likewise drops the lines on the data file and the generated file.
 */
#include "insight/RunStats.h"

#include <filesystem>
#include <system_error>

#include "base/FileNames.h"
#include "base/Platform.h"
#include "compile/StateLimit.h"
#include "dfa/ByteTable.h"
#include "insight/PackedSize.h"

namespace morv {

namespace {

bool regular_file(const std::string& path) { return platform::kind_behind(path) == platform::FileKind::regular; }

// The error_code overload reports failure without throwing. The -1 it turns into is also the
// starting value of table_bytes_, so a table file that can't be measured leaves its line out.
long long file_size(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

void print_packed(std::FILE* out, const Dfa& master, bool no_case, const std::string& output_name) {
    if (!holds_built_in_skeleton(output_name)) {
        std::fprintf(out,
                     "  tables after INIT_LEXER  not measured: %s holds another scanner skeleton than the one "
                     "built into morv\n",
                     output_name.c_str());
        return;
    }
    // The figures are computed from the automaton, not read from the generated file, so they hold
    // only for the skeleton that the check above accepts.
    const std::optional<morv_packed_tables> packed = packed_tables(master, no_case);
    if (!packed) {
        std::fprintf(out, "  tables after INIT_LEXER  not measured: no memory\n");
        return;
    }
    std::fprintf(out, "  tables after INIT_LEXER  %llu bytes (%ld rows of %ld cells, %ld loop maps, %ld classes)\n",
                 packed->bytes, packed->rows, packed->cells, packed->loops, packed->classes);
}

}  // namespace

void RunStats::tables_written(const std::string& table_path) { table_bytes_ = file_size(table_path); }

void RunStats::print(std::FILE* out, const RunState& run, const Dfa& master, const RunRecord& record,
                     const std::string& output_name) const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const long long memory = platform::peak_memory();
    const Options& options = run.options;
    // Buffered messages go out first, so that the block doesn't overtake them when both end up in
    // the same place.
    std::fflush(run.messages());
    std::fprintf(out, "morv --stats:\n");
    std::fprintf(out, "  states                   %d\n", master.Total_dfa);
    std::fprintf(out, "  transitions              %d\n", master.pair_count());
    std::fprintf(out, "  byte classes             %d\n", byte_classes(ByteTable(master, options.no_case)));
    // Both kinds of output share one measured size; direct_code picks just the label.
    if (table_bytes_ >= 0)
        std::fprintf(
            out,
            run.direct_code ? "  automaton code           %lld bytes\n" : "  table text               %lld bytes\n",
            table_bytes_);
    if (code_states_ >= 0) {
        std::fprintf(out, "  states in the code       %d\n", code_states_);
        std::fprintf(out, "  literals looked up       %d\n", code_literals_);
    }
    if (options.dfa_data_file && !output_name.empty()) {
        const std::string data = data_file_name(options.version_number);
        std::fprintf(out, "  data file %-14s %lld bytes\n", data.c_str(), file_size(data));
    }
    // A device or a pipe has no size worth printing, so this test comes before both the skeleton
    // check in print_packed and file_size.
    if (!output_name.empty() && !regular_file(output_name)) {
        std::fprintf(out, "  generated file           %s is not a regular file: not measured\n", output_name.c_str());
    } else if (!output_name.empty()) {
        if (run.direct_code) std::fprintf(out, "  tables after INIT_LEXER  none: the automaton is code (--direct)\n");
        else print_packed(out, master, options.no_case, output_name);
        std::fprintf(out, "  generated file           %lld bytes\n", file_size(output_name));
    }
    std::fprintf(out, "  time                     %.3f s\n", seconds);
    std::fprintf(out, "  peak memory              %.1f MB\n", static_cast<double>(memory) / (1024.0 * 1024.0));
    std::fprintf(out, "  largest rules (own automaton):\n");
    print_largest_rules(out, record, 5);
    std::fflush(out);
}

}  // namespace morv
