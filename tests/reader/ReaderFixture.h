// A reader run in memory for tests: a RunState whose messages go to a
// memory stream, the definition list and the parse context, and helpers to
// add a definition line and to read back what it produced and printed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/RunState.h"
#include "reader/AddDefinition.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"
#include "reader/TokenText.h"
#include "support/Messages.h"

namespace morv::test {

// The report of a message at the fixture's line 3.
inline std::string report(const std::string& message, int column) {
    return "[MORV] Error: " + message + " at line 3 column " + std::to_string(column) + "\n";
}

class ReaderFixture : public ::testing::Test {
protected:
    ReaderFixture() { run.line_number = 3; }

    // Adds the definition and returns it (the last one in the list).
    const RegDef& define(const std::string& name, const std::string& rest) {
        add_definition(run, parse, defs, name, rest);
        return defs.at(defs.size() - 1);
    }

    // What was printed since the last call.
    std::string messages() { return printed_.take(); }

private:
    Messages printed_;

protected:
    RunState run{printed_.file()};
    RegDef_List defs;
    ParseContext parse;
};

}  // namespace morv::test
