// One regular definition (its name, whether it is a character class, the
// class names it uses, its tokens, a class's members) and the run-wide list of them.
// RegDef_List owns its definitions and keeps them in file order; lookup goes
// through an index by name that holds a name's first definition only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/String.h"
#include "base/StringList.h"
#include "base/TokenList.h"

namespace morv {

struct RegDef {
    explicit RegDef(const char* name_text, int class_flag = 0) : name(name_text), is_class(class_flag) {}

    String name;
    int is_class = 0;
    StringList class_names;  // each class name once, in order of first reference
    TokenList tokens;        // the expression, sharing the definitions it refers to
    // A class's members (reader/ClassMembers.h), in token order, nested
    // classes by their own members; empty for other definitions.
    std::vector<std::string> members;
};

class RegDef_List {
public:
    void append(std::unique_ptr<RegDef> definition);

    // The first definition whose name equals the argument byte for byte.
    const RegDef* lookup(const String& name) const { return lookup(name.text()); }
    const RegDef* lookup(const char* name) const;

    int size() const { return static_cast<int>(definitions_.size()); }
    const RegDef& at(int index) const { return *definitions_.at(index); }

private:
    std::vector<std::unique_ptr<RegDef>> definitions_;
    std::unordered_map<std::string, const RegDef*> by_name_;
};

}  // namespace morv
