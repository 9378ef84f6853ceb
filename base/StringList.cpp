/*
 * Adds ownership to List, which holds bare pointers: adding releases the unique_ptr into the list,
 * and clear() deletes what is left. Searching and copying walk with for_each, so the list's one
 * cursor stays where a caller's scan left it.
 */
#include "base/StringList.h"

namespace morv {

String* StringList::append(std::unique_ptr<String> s) {
    String* raw = s.release();
    items_.append(raw);
    return raw;
}

String* StringList::prepend(std::unique_ptr<String> s) {
    String* raw = s.release();
    items_.prepend(raw);
    return raw;
}

String* StringList::insert(std::unique_ptr<String> s, const String* ref, bool after) {
    String* raw = s.release();
    items_.insert(raw, ref, after);
    return raw;
}

void StringList::clear() {
    while (String* s = items_.pop_front()) delete s;
    items_.clear();
}

std::unique_ptr<StringList> StringList::deep_copy() const {
    auto copy = std::make_unique<StringList>();
    copy->append_copies(*this);
    return copy;
}

void StringList::append_copies(const StringList& source) {
    // Copying a list into itself must stop at its old end.
    const String* old_last = source.last();
    if (!old_last) return;
    // Copies wait in a list of their own until the walk ends, so a, b appended to itself gives a,
    // b, a, b.
    List<String> copies;
    bool done = false;
    source.for_each([&](String* s) {
        // for_each cannot stop early, so the flag skips the rest.
        if (done) return;
        copies.append(new String(*s));
        if (s == old_last) done = true;
    });
    while (String* s = copies.pop_front()) items_.append(s);
}

bool StringList::contains_text(const char* text) const {
    bool found = false;
    items_.for_each([&](String* s) { found = found || s->equals(text); });
    return found;
}

// A duplicate is not kept: s still owns it and destroys it.
void StringList::add_unique(std::unique_ptr<String> s) {
    if (!contains_text(s->text())) append(std::move(s));
}

void StringList::add_unique_text(const char* text) {
    if (!contains_text(text)) append(text);
}

}  // namespace morv
