#include "dfa/SymbolCode.h"

#include "base/Vocabulary.h"

namespace morv {

int symbolCode(const std::string& label) {
    // Most labels are one byte, and no character name is that short.
    if (label.size() > 1)
        if (const token::NamedCharacter* named = token::named_character(label)) return named->code;
    return label.empty() ? 0 : static_cast<int>(static_cast<signed char>(label[0]));
}

}  // namespace morv
