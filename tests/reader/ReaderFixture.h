// A reader run in memory for tests: a RunState whose messages go to a
// memory stream, the definition list and the parse context, and helpers to
// add a definition line and to read back what it produced and printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/RunState.h"
#include "reader/AddDefinition.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"
#include "reader/TokenText.h"

namespace morv::test {

// The report of a message at the fixture's line 3.
inline std::string report(const std::string& message, int column) {
    return "[MORV] Error: " + message + " at line 3 column " + std::to_string(column) + "\n";
}

class ReaderFixture : public ::testing::Test {
protected:
    ReaderFixture() : stream_(open_memstream(&buffer_, &size_)), run(stream_) { run.line_number = 3; }
    ~ReaderFixture() override {
        std::fclose(stream_);
        std::free(buffer_);
    }

    // Adds the definition and returns it (the last one in the list).
    const RegDef& define(const std::string& name, const std::string& rest) {
        add_definition(run, parse, defs, name, rest);
        return defs.at(defs.size() - 1);
    }

    // Everything printed so far; taking it empties the stream.
    std::string messages() {
        std::fflush(stream_);
        std::string text(buffer_ + taken_, size_ - taken_);
        taken_ = size_;
        return text;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t taken_ = 0;
    std::FILE* stream_;

protected:
    RunState run;
    RegDef_List defs;
    ParseContext parse;
};

}  // namespace morv::test
