#include "dfa/SymbolCode.h"

namespace morv {

namespace {

// The names the expression reader gives escaped and blank characters, in the
// order they are compared.
struct NamedCharacter {
    const char* name;
    int code;
};
const NamedCharacter kNamedCharacters[] = {
    {"SpacE", 32}, {"CreturN", 13}, {"FormfeeD", 12}, {"LinefeeD", 10}, {"HtaB", 9}, {"VtaB", 11},
};

const NamedCharacter* named_character(const std::string& label) {
    for (const NamedCharacter& named : kNamedCharacters)
        if (label == named.name) return &named;
    return nullptr;
}

}  // namespace

int symbolCode(const std::string& label) {
    if (const NamedCharacter* named = named_character(label)) return named->code;
    return label.empty() ? 0 : static_cast<int>(static_cast<signed char>(label[0]));
}

bool stands_for_byte(const std::string& label) { return label.size() <= 1 || named_character(label) != nullptr; }

}  // namespace morv
