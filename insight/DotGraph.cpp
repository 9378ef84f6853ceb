/*
 * Turns an automaton into DOT text by appending to one string: a fixed head, then a node for each
 * state, then the edges. The pairs of a state are first gathered by target, bytes in a 256-entry
 * set and classes by name, and then written as at most two edges per target, one solid and one
 * dashed. Labels pass two layers of escaping: byte_label makes a byte printable, and dot_quoted
 * makes the finished label a DOT string.
 */
#include "insight/DotGraph.h"

#include <algorithm>
#include <map>
#include <vector>

#include "dfa/SymbolCode.h"
#include "insight/ListingText.h"

namespace morv {

namespace {

std::string byte_label(int byte) {
    // A bare hyphen would read as the sign of a range and a bare blank as the separator between
    // items, so both get an escape of their own.
    if (byte == '-') return "\\-";
    if (byte == ' ') return "\\x20";
    return listing_text(std::string(1, static_cast<char>(byte)));
}

std::string dot_quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // The backslashes that byte_label wrote are doubled here, so Graphviz shows \n as two
        // characters instead of breaking the line.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The transitions from one state to one target.
struct Edge {
    // The parentheses matter: in braces the two values would be taken as a list of elements, not
    // as a size and a fill value.
    std::vector<bool> bytes = std::vector<bool>(256, false);
    std::vector<std::string> classes;
    std::vector<std::string> folded_classes;  // classes of letters a to z only, under folding
};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string edge_label(const std::vector<bool>& bytes, const std::vector<std::string>& classes) {
    std::string label = byte_set_label(bytes);
    for (const std::string& name : classes) label += (label.empty() ? "{" : " {") + name + "}";
    return label;
}

void write_state(std::string& out, const DState& state, const RunRecord& record) {
    const int rule = state.final_state.lowest();
    const std::string number = std::to_string(state.number);
    if (rule == 0) {
        out += "  " + number + ";\n";
        return;
    }
    const RuleRecord* winner = record.rule_numbered(rule);
    const std::string label = number + "\n" + "rule " + std::to_string(rule) + (winner ? " " + winner->pattern : "");
    std::string text = dot_quoted(label);
    // Done after the quoting, since dot_quoted would double this backslash. The first line feed is
    // the right one: only the opening quote and the state's number stand before it.
    const std::size_t feed = text.find('\n');
    text.replace(feed, 1, "\\n");  // a line break inside the node
    out += "  " + number + " [shape=doublecircle, label=" + text + "];\n";
}

void write_edges(std::string& out, const DState& state, bool no_case, const GraphClasses& classes) {
    std::map<int, Edge> edges;  // by target, so the output is in target order
    std::vector<bool> seen(256, false);
    for (const LabelEntry& pair : state.Table) {
        Edge& edge = edges[pair.value];
        const bool is_class = contains(classes.names, pair.label);
        // The class names are asked first, so a listed name is drawn as a class even if it could
        // also stand for a byte.
        if (is_class || !stands_for_byte(pair.label)) {
            if (no_case && contains(classes.lower_case_only, pair.label)) edge.folded_classes.push_back(pair.label);
            else edge.classes.push_back(pair.label);
            continue;
        }
        const int byte = symbolCode(pair.label) & 0xff;
        if (seen[byte]) continue;  // the scanner takes the first pair on a byte
        seen[byte] = true;
        edge.bytes[byte] = true;
    }
    for (auto& [target, edge] : edges) {
        std::vector<bool> dashed(256, false);
        if (no_case)
            for (int c = 'a'; c <= 'z'; ++c) dashed[c] = edge.bytes[c], edge.bytes[c] = false;
        const std::string from_to = "  " + std::to_string(state.number) + " -> " + std::to_string(target);
        const std::string solid = edge_label(edge.bytes, edge.classes);
        // An edge whose pairs were all passed over above has an empty label and is not written.
        if (!solid.empty()) out += from_to + " [label=" + dot_quoted(solid) + "];\n";
        const std::string lower = edge_label(dashed, edge.folded_classes);
        if (!lower.empty()) out += from_to + " [label=" + dot_quoted(lower) + ", style=dashed];\n";
    }
}

}  // namespace

std::string byte_set_label(const std::vector<bool>& bytes) {
    std::string label;
    for (int b = 0; b < 256;) {
        if (!bytes[b]) {
            ++b;
            continue;
        }
        int last = b;
        while (last + 1 < 256 && bytes[last + 1]) ++last;
        // Bytes a to c give last - b = 2 and the item a-c; a and b alone give 1 and become "a b".
        std::string item = last - b >= 2 ? byte_label(b) + "-" + byte_label(last) : byte_label(b);
        if (last - b == 1) item += " " + byte_label(last);
        label += (label.empty() ? "" : " ") + item;
        b = last + 1;
    }
    return label;
}

std::string dot_graph_text(const Dfa& automaton, const RunRecord& record, bool no_case,
                           const GraphClasses& classes) {
    std::string out = "digraph morv {\n  rankdir=LR;\n  node [shape=circle];\n";
    out += "  start [shape=point, label=\"\"];\n  start -> 0;\n";
    for (const DState& state : automaton.states) write_state(out, state, record);
    for (const DState& state : automaton.states) write_edges(out, state, no_case, classes);
    return out + "}\n";
}

}  // namespace morv
