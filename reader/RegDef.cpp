#include "reader/RegDef.h"

namespace morv {

// A name defined again keeps its first definition in the index.
void RegDef_List::append(std::unique_ptr<RegDef> definition) {
    if (!definition) return;
    by_name_.emplace(definition->name.text(), definition.get());
    definitions_.push_back(std::move(definition));
}

const RegDef* RegDef_List::lookup(const char* name) const {
    auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
}

}  // namespace morv
