#include "reader/ClassMembers.h"

#include "base/Vocabulary.h"

namespace morv {

// A class name among the tokens was read as a reference to a class defined
// earlier, which already has its members; names find the first definition
// of their name, so no class can name itself or one that names it.
std::vector<std::string> class_members(const TokenList& tokens, const RegDef_List& defs) {
    std::vector<std::string> members;
    tokens.for_each([&](const String* t) {
        if (token::is_list_operator(t->text()) || t->equals(token::EpsiloN)) return;
        const RegDef* nested = token::stands_for_byte(t->text()) ? nullptr : defs.lookup(*t);
        if (nested && nested->is_class) members.insert(members.end(), nested->members.begin(), nested->members.end());
        else members.emplace_back(t->text());
    });
    return members;
}

}  // namespace morv
