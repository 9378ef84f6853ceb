#include "reader/Reference.h"

#include <memory>

#include "reader/ExpressionReader.h"
#include "reader/ReadPrimitives.h"

namespace morv {

namespace {

// Collects the name up to the "}", dropping blanks. A text that ends inside
// the braces is reported and the name is taken as read so far.
void read_name(RunState& run, ParseContext& parse) {
    parse.name_buffer.clear();
    for (;;) {
        char c = next_nonblank(run, parse);
        if (c == '}') return;
        if (c == '\0') {
            run.report_error("expecting '}'");
            return;
        }
        parse.name_buffer.push_back(c);
    }
}

void use_definition(ParseContext& parse, const RegDef& definition) {
    if (definition.is_class) {
        // The class's own class_names stay with it: only its name is recorded.
        emit_name(parse, definition.name.text());
        parse.class_names->add_unique_text(definition.name.text());
        return;
    }
    // Shared, not copied: a chain of definitions stores each link once.
    parse.tokens->append_shared(definition.tokens);
    definition.class_names.for_each(
        [&parse](const String* name) { parse.class_names->add_unique(std::make_unique<String>(*name)); });
}

}  // namespace

void read_reference(RunState& run, ParseContext& parse, const RegDef_List& defs) {
    read_name(run, parse);
    String name(parse.name_buffer.c_str());
    const RegDef* definition = defs.lookup(name);
    if (!definition) {
        // The message keeps the line end, so the report takes two lines.
        run.report_error("Unkown definition name " + parse.name_buffer + "\n");
        return;
    }
    use_definition(parse, *definition);
}

}  // namespace morv
