#include "insight/DotGraph.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "base/TextFile.h"
#include "dfa/SymbolCode.h"
#include "insight/ListingText.h"

namespace morv {

namespace {

std::string byte_label(int byte) {
    if (byte == '-') return "\\-";
    if (byte == ' ') return "\\x20";
    return listing_text(std::string(1, static_cast<char>(byte)));
}

std::string dot_quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The transitions from one state to one target.
struct Edge {
    std::vector<bool> bytes = std::vector<bool>(256, false);
    std::vector<std::string> classes;
};

std::string edge_label(const std::vector<bool>& bytes, const std::vector<std::string>& classes) {
    std::string label = byte_set_label(bytes);
    for (const std::string& name : classes) label += (label.empty() ? "{" : " {") + name + "}";
    return label;
}

void write_state(std::FILE* out, const DState& state, const RunRecord& record) {
    const int rule = state.final_state.lowest();
    const std::string number = std::to_string(state.number);
    if (rule == 0) {
        std::fprintf(out, "  %s;\n", number.c_str());
        return;
    }
    const RuleRecord* winner = record.rule_numbered(rule);
    const std::string label = number + "\n" + "rule " + std::to_string(rule) + (winner ? " " + winner->pattern : "");
    std::string text = dot_quoted(label);
    const std::size_t feed = text.find('\n');
    text.replace(feed, 1, "\\n");  // a line break inside the node
    std::fprintf(out, "  %s [shape=doublecircle, label=%s];\n", number.c_str(), text.c_str());
}

void write_edges(std::FILE* out, const DState& state, bool no_case, const std::vector<std::string>& class_names) {
    std::map<int, Edge> edges;  // by target, so the output is in target order
    std::vector<bool> seen(256, false);
    for (const LabelEntry& pair : state.Table) {
        Edge& edge = edges[pair.value];
        const bool is_class = std::find(class_names.begin(), class_names.end(), pair.label) != class_names.end();
        if (is_class || !stands_for_byte(pair.label)) {
            edge.classes.push_back(pair.label);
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
        const std::string solid = edge_label(edge.bytes, edge.classes);
        if (!solid.empty())
            std::fprintf(out, "  %d -> %d [label=%s];\n", state.number, target, dot_quoted(solid).c_str());
        const std::string lower = byte_set_label(dashed);
        if (!lower.empty())
            std::fprintf(out, "  %d -> %d [label=%s, style=dashed];\n", state.number, target,
                         dot_quoted(lower).c_str());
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
        std::string item = last - b >= 2 ? byte_label(b) + "-" + byte_label(last) : byte_label(b);
        if (last - b == 1) item += " " + byte_label(last);
        label += (label.empty() ? "" : " ") + item;
        b = last + 1;
    }
    return label;
}

bool write_dot_graph(const std::string& file, const Dfa& automaton, const RunRecord& record, bool no_case,
                     const std::vector<std::string>& class_names) {
    FilePtr out(std::fopen(file.c_str(), "w"));
    if (!out) return false;
    std::fputs("digraph morv {\n  rankdir=LR;\n  node [shape=circle];\n", out.get());
    std::fputs("  start [shape=point, label=\"\"];\n  start -> 0;\n", out.get());
    for (const DState& state : automaton.states) write_state(out.get(), state, record);
    for (const DState& state : automaton.states) write_edges(out.get(), state, no_case, class_names);
    std::fputs("}\n", out.get());
    return std::fflush(out.get()) == 0 && !std::ferror(out.get());
}

}  // namespace morv
