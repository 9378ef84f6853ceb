// The guide's examples: every complete specification in docs/guide.md (an
// indented block with three separator lines, followed by a block of shell
// lines that begins "$ morv NAME") is run through morv under that name and
// draws exactly the warning and error lines the shell block shows on
// standard error: none at all for most of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/GeneratedScanner.h"

namespace morv::test {
namespace {

// The runs of indented lines of a Markdown text, without their indentation.
std::vector<std::string> code_blocks(const std::string& text) {
    std::vector<std::string> blocks;
    std::istringstream lines(text);
    std::string block;
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 4, "    ") == 0) {
            block += line.substr(4) + "\n";
        } else if (!block.empty()) {
            blocks.push_back(block);
            block.clear();
        }
    }
    if (!block.empty()) blocks.push_back(block);
    return blocks;
}

int separators(const std::string& block) {
    int count = 0;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) count += line == "%%";
    return count;
}

// The lines of block that a run prints on standard error in the FILE:... form.
std::string diagnostics(const std::string& block, std::string& name) {
    std::string shown;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 7, "$ morv ") == 0) name = line.substr(7, line.find(' ', 7) - 7);
        if (line.find(": warning: ") != std::string::npos || line.find(": error: ") != std::string::npos)
            shown += line + "\n";
    }
    return shown;
}

TEST(Guide, SpecificationsGiveTheDiagnosticsShown) {
    const std::vector<std::string> blocks = code_blocks(read_file(std::string(MORV_SOURCE_DIR) + "/docs/guide.md"));
    int checked = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (separators(blocks[i]) != 3 || i + 1 == blocks.size() || blocks[i + 1].compare(0, 7, "$ morv ") != 0)
            continue;
        std::string name;
        const std::string expected = diagnostics(blocks[i + 1], name);
        GeneratedScanner scanner;
        Outcome r = scanner.generate(blocks[i], "--gnu-messages", name);
        EXPECT_EQ(r.err, expected) << blocks[i];
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace morv::test
