#include "reader/RegDef.h"

namespace morv {

void RegDef_List::append(std::unique_ptr<RegDef> definition) {
    if (definition) definitions_.push_back(std::move(definition));
}

const RegDef* RegDef_List::lookup(const char* name) const {
    for (const auto& definition : definitions_)
        if (definition->name.equals(name)) return definition.get();
    return nullptr;
}

}  // namespace morv
