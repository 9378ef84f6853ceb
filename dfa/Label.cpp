/*
 * Packs a label into one word: a one-byte text becomes its code shifted left with the low bit set,
 * so 'A' (65) gives 131, while other text, the empty one included, lives in a counted Held that
 * copies share.
 */
#include "dfa/Label.h"

#include <array>
#include <utility>

namespace morv {

// The 256 one-byte texts, made once and never changed.
const std::string& Label::byte_text(unsigned char byte) {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> made;
        for (std::size_t b = 0; b < made.size(); ++b) made[b] = std::string(1, static_cast<char>(b));
        return made;
    }();
    return texts[byte];
}

Label::Label(const std::string& text)
    : bits_(text.size() == 1 ? (static_cast<std::uintptr_t>(static_cast<unsigned char>(text[0])) << 1) | 1
                             : reinterpret_cast<std::uintptr_t>(new Held{text, 1})) {}

Label& Label::operator=(const Label& other) {
    std::uintptr_t bits = other.bits_;  // other may be this label
    // Taking the new hold before the release keeps a sole holder assigned to itself from being
    // deleted.
    other.hold();
    release();
    bits_ = bits;
    return *this;
}

Label& Label::operator=(Label&& other) noexcept {
    if (this != &other) {
        release();
        bits_ = std::exchange(other.bits_, 0);
    }
    return *this;
}

void Label::drop() {
    if (--held()->holders == 0) delete held();
}

}  // namespace morv
