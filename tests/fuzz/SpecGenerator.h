// Turns fuzz bytes into a FuzzCase. Half of the inputs become a raw
// specification (the bytes themselves); the others drive a generator that
// knows the four sections, definitions, brackets, ranges, escapes,
// references, groups and postfix operators, and likes awkward bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzCase.h"

namespace morv::fuzz {

class SpecGenerator {
public:
    // alias_names: output names may also be other spellings ("./morv.tmp")
    // of the files the run reads and writes.
    SpecGenerator(const std::uint8_t* data, std::size_t size, bool alias_names)
        : in_(data, size), alias_names_(alias_names) {}

    FuzzCase generate(const std::string& spec_file_name);

private:
    // Tokens a definition may expand to before references to it are avoided:
    // chains of doubling references are a known blow-up, not worth re-finding.
    static constexpr std::size_t kTokenBudget = 20000;

    void add_command_line(FuzzCase& fuzz_case);
    std::string version_option();
    std::string output_name();

    std::string structured_specification();
    std::string header_line();
    std::string definition_line();
    std::string rule_line();
    std::string free_text(std::size_t max_length);

    std::string expression(std::size_t& tokens);
    std::string item(std::size_t& tokens);
    std::string bracket(std::size_t& tokens);
    std::string reference(std::size_t& tokens);
    std::string member();
    std::string character();
    std::string definition_name();

    FuzzedDataProvider in_;
    bool alias_names_;
    std::vector<std::string> names_;        // definitions so far, in file order
    std::vector<std::size_t> name_tokens_;  // estimated tokens of each
    std::vector<bool> name_is_class_;
};

}  // namespace morv::fuzz
