/*
 * Opens and removes a run's files and writes the C function holding the rule actions: head, then
 * the cases, then tail, on the same stream.
 */
#include "driver/WorkingFiles.h"

#include "base/TextFile.h"

namespace morv {

FilePtr open_or_fail(RunState& run, const std::string& stored_name, const char* mode, int status) {
    FilePtr file(open_file(stored_name, mode));
    if (!file) {
        run.say("[MORV] Error: Open file %s error.\n", stored_name.c_str());
        run.fatal(status);
    }
    return file;
}

void write_action_head(std::FILE* actions, int version_number) {
    std::fprintf(actions, "\n");
    // With version 2 the macro makes the next line define transition_action2.
    std::fprintf(actions, "#define TRANSITION_ACTION transition_action%d\n", version_number);
    std::fprintf(actions, "char* TRANSITION_ACTION (int fstate) \n");
    std::fprintf(actions, "{\n");
    std::fprintf(actions, "switch (fstate)\n");
    std::fprintf(actions, "{\n");
}

void write_action_case(std::FILE* actions, int rule_number, const std::string& action) {
    std::fprintf(actions, "case %d:\n", rule_number);
    std::fputs(action.c_str(), actions);
    // The leading line feed keeps an action that ends in a // comment from swallowing the break,
    // which leads to the tail's return 0.
    std::fputs("\n      break;\n", actions);
}

void write_action_tail(std::FILE* actions) {
    std::fputs("};\n", actions);
    std::fputs("return 0;\n", actions);
    std::fputs("};\n", actions);
}

void remove_temporary_files(RunState& run) {
    for (const char* name : {"transit.tab", "transit.act", "morv.tmp"}) {
        // The first failure ends the loop, so the names after it are not tried.
        if (std::remove(name) != 0) {
            run.say("[MORV] Error deleting temporary files\n");
            return;
        }
    }
}

}  // namespace morv
