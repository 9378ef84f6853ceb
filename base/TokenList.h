// The tokens of one expression as the reader makes them: tokens of its own
// and whole token lists of earlier definitions, which are shared, not
// copied, so a definition that uses another stores only what it adds. A
// shared list must outlive this one and stay as it is (definitions live to
// the end of the run and never change). for_each walks the tokens in order,
// shared lists expanded in place, with an explicit stack.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "base/String.h"

namespace morv {

class TokenList {
public:
    // A place between pieces: the number of pieces in front of it. Taken at
    // the end of the list, it stays valid while pieces are only appended or
    // inserted behind it.
    using Mark = std::size_t;

    TokenList() = default;
    TokenList(const TokenList&) = delete;
    TokenList& operator=(const TokenList&) = delete;

    void append(std::unique_ptr<String> token);
    void append(const char* text) { append(std::make_unique<String>(text)); }
    // Every token of other, shared.
    void append_shared(const TokenList& other);
    // The pieces between two marks once more: own tokens as new copies,
    // shared lists shared again.
    void append_again(Mark from, Mark to);
    // A new token in front of the piece at the mark.
    void insert(Mark at, std::unique_ptr<String> token);

    Mark end_mark() const { return pieces_.size(); }
    // A copy of the last token in front of the mark; null when there is none.
    std::unique_ptr<String> copy_last_before(Mark at) const;

    // How many tokens a walk meets, and how many this list stores itself.
    std::size_t length() const { return length_; }
    std::size_t stored() const { return stored_; }
    bool empty() const { return length_ == 0; }

    template <class F>
    void for_each(F&& visit) const {
        std::vector<std::pair<const TokenList*, std::size_t>> walk{{this, 0}};
        while (!walk.empty()) {
            auto& [list, next] = walk.back();
            if (next == list->pieces_.size()) {
                walk.pop_back();
                continue;
            }
            const Piece& piece = list->pieces_[next++];
            if (piece.own) visit(static_cast<const String*>(piece.own.get()));
            else walk.emplace_back(piece.shared, 0);
        }
    }

private:
    struct Piece {
        std::unique_ptr<String> own;
        const TokenList* shared = nullptr;
    };

    std::vector<Piece> pieces_;
    std::size_t length_ = 0;
    std::size_t stored_ = 0;
};

}  // namespace morv
