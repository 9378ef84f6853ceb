// The fixed names of the files a run reads and writes in the current
// directory, as stored (a trailing blank is not part of the file opened).
// ORDER FILES: every stage takes its names from here, so they cannot drift.
#pragma once

#include <string>

namespace morv {

inline constexpr const char* kUserCodeFile = "morv.tmp";
inline constexpr const char* kActionFile = "transit.act";
inline constexpr const char* kTableFile = "transit.tab";
inline constexpr const char* kTraceFileName = "regular.tmp";
inline constexpr const char* kScannerSkeleton = "transit.gen ";
inline constexpr const char* kMainSkeleton = "main.gen";
// The scanner body of direct code, read under --direct in the place of kScannerSkeleton.
inline constexpr const char* kDirectSkeleton = "direct.gen";
// The default output name: "lexer.c" in a field of 12 characters.
inline constexpr const char* kDefaultOutputName = "lexer.c     ";

// The data file of the transition table under -h: "%s%d.tbl" with "dfa".
inline std::string data_file_name(int version_number) { return "dfa" + std::to_string(version_number) + ".tbl"; }

}  // namespace morv
