/*
 * Builds a list from owned tokens and links to other lists. length_ grows by a linked list's whole
 * length, stored_ only by tokens kept here.
 */
#include "base/TokenList.h"

namespace morv {

void TokenList::append(std::unique_ptr<String> token) {
    pieces_.push_back(Piece{std::move(token), nullptr});
    ++length_;
    ++stored_;
}

void TokenList::append_shared(const TokenList& other) {
    // An empty list adds no piece, so copy_last_before never enters a list without tokens.
    if (other.empty()) return;
    pieces_.push_back(Piece{nullptr, &other});
    length_ += other.length_;
}

void TokenList::append_again(Mark from, Mark to) {
    // With marks 1 and 3 in a list of three pieces, two are appended and the loop stops, though
    // the list has grown to five.
    for (Mark at = from; at < to && at < pieces_.size(); ++at) {
        // Read the piece afresh each time: appending may move the pieces.
        if (const String* own = pieces_[at].own.get()) append(std::make_unique<String>(*own));
        else append_shared(*pieces_[at].shared);
    }
}

void TokenList::insert(Mark at, std::unique_ptr<String> token) {
    if (at > pieces_.size()) at = pieces_.size();
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(at), Piece{std::move(token), nullptr});
    ++length_;
    ++stored_;
}

std::unique_ptr<String> TokenList::copy_last_before(Mark at) const {
    const TokenList* list = this;
    while (at > 0 && at <= list->pieces_.size()) {
        const Piece& piece = list->pieces_[at - 1];
        if (piece.own) return std::make_unique<String>(*piece.own);
        // Going on from the end of the shared list follows nested sharing without recursion.
        list = piece.shared;
        at = list->pieces_.size();
    }
    return nullptr;
}

}  // namespace morv
