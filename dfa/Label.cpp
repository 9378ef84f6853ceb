/*
 * Lets labels share one holder per text: one-byte texts point into a fixed table and are not
 * counted, others are freed with their last label.
 */
#include "dfa/Label.h"

#include <array>
#include <utility>

namespace morv {

namespace {

// The 256 one-byte texts, made once and never changed.
template <typename Held>
const Held* one_byte_text(unsigned char byte) {
    static const std::array<Held, 256> texts = [] {
        std::array<Held, 256> made;
        for (std::size_t b = 0; b < made.size(); ++b) made[b] = Held{std::string(1, static_cast<char>(b)), 0, 0};
        return made;
    }();
    return &texts[byte];
}

}  // namespace

// An empty text also gets a counted holder of its own, starting at one.
Label::Label(const std::string& text)
    : held_(text.size() == 1 ? one_byte_text<Held>(static_cast<unsigned char>(text[0])) : new Held{text, 1, 1}) {}

Label& Label::operator=(const Label& other) {
    const Held* held = other.held_;  // other may be this label
    // Held before the release: on self-assignment a sole holder would otherwise delete the text it
    // is about to keep.
    other.hold();
    release();
    held_ = held;
    return *this;
}

Label& Label::operator=(Label&& other) noexcept {
    if (this != &other) {
        release();
        held_ = std::exchange(other.held_, nullptr);
    }
    return *this;
}

void Label::release() {
    // A moved-from label has no holder, hence the null test.
    if (held_ && held_->counted && --held_->holders == 0) delete held_;
    held_ = nullptr;
}

}  // namespace morv
