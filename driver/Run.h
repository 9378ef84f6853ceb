// Room driver/: the run itself (the command line read once, the pass over the
// specification, assembly). It is the top: it may include every other room.
//
// One whole generation: command line, the pass over the specification, the
// tables and the generated file. Returns the exit status; nothing in a run
// ends the process, so runs can follow each other in one program.
#pragma once

#include <cstdio>

namespace morv {

int run(int argc, char* argv[]);
// The same, with the messages written to the given stream, and what stands
// apart from them (the "morv: ..." lines, warnings, --stats) to errors.
int run_with(int argc, char* argv[], std::FILE* messages, std::FILE* errors = stderr);

}  // namespace morv
