// A List of Strings that owns them: tokens of an expression, class names.
// Positional operations (insert, remove, last) work on String identity; the
// unique-add operations compare content. Destroying or clearing the list
// destroys its Strings; pop_front and remove hand one back to the caller.
#pragma once

#include <memory>

#include "base/List.h"
#include "base/String.h"

namespace morv {

class StringList {
public:
    StringList() = default;
    StringList(const StringList&) = delete;
    StringList& operator=(const StringList&) = delete;
    ~StringList() { clear(); }

    // Adding takes ownership; the returned pointer identifies the element.
    String* append(std::unique_ptr<String> s);
    String* append(const char* text) { return append(std::make_unique<String>(text)); }
    String* prepend(std::unique_ptr<String> s);
    String* insert(std::unique_ptr<String> s, const String* ref, bool after);
    std::unique_ptr<String> pop_front() { return std::unique_ptr<String>(items_.pop_front()); }
    std::unique_ptr<String> remove(const String* s) { return std::unique_ptr<String>(items_.remove(s)); }
    void clear();

    void reset() { items_.reset(); }
    String* next() { return items_.next(); }
    String* last() const { return items_.last(); }
    bool empty() const { return items_.empty(); }
    int size() const { return items_.size(); }

    std::unique_ptr<StringList> deep_copy() const;
    void append_copies(const StringList& source);
    // Keeps s only when no String of the list has equal text.
    void add_unique(std::unique_ptr<String> s);
    void add_unique_text(const char* text);
    bool contains_text(const char* text) const;

    template <class F>
    void for_each(F&& visit) const {
        items_.for_each(visit);
    }

private:
    List<String> items_;
};

}  // namespace morv
