#include "flexspec/MorvWriter.h"

#include <algorithm>
#include <cctype>

#include "base/Vocabulary.h"

namespace morv::flex {

// note [morv traps]
// What MORV's reader makes of a definition decides how each one is written:
// - a name of one character, or one of the token texts (SpacE, HtaB, LeftP,
//   ...), is read as that character or operator wherever it stands, in
//   every literal and definition: such names are never written, flex's D,
//   L, H and E become flex_D and so on;
// - a definition whose text begins with "[" is a class: used inside another
//   definition it stands for one character. Only one byte set is ever
//   written that way; every other body begins with a reference or a quoted
//   character;
// - a literal rule that begins with "{" or "%%" or holds a blank is read as
//   a reference, a separator or two words: such rules become definitions;
// - under MORV's folding the scanner reads a to z as A to Z, so every
//   definition names upper-case letters only.
// Byte 0 cannot be written at all (a line ends there) and byte 0x1a ends the
// file, so it is only reached inside a range from a byte below it to one
// above it.

bool safe_morv_name(const std::string& name) {
    if (name.size() < 2 || token::is_token_text(name) || name.rfind("morv_", 0) == 0) return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return name.size() <= 64;
}

MorvWriter::MorvWriter(Pattern& pattern, const std::vector<FlexDefinition>& definitions, bool upper_fold)
    : pattern_(pattern), upper_fold_(upper_fold) {
    for (const FlexDefinition& def : definitions) {
        if (safe_morv_name(def.name)) taken_.insert(def.name);
    }
    for (const FlexDefinition& def : definitions) {
        std::string name = def.name;
        if (!safe_morv_name(name) || std::count(names_.begin(), names_.end(), name) != 0) {
            std::string base = "flex_";
            for (unsigned char c : def.name.substr(0, 48))
                base += std::isalnum(c) || c == '_' ? static_cast<char>(c) : '_';
            name = base;
            for (int k = 2; taken_.count(name) != 0; ++k) name = base + "_" + std::to_string(k);
        }
        taken_.insert(name);
        names_.push_back(name);
    }
}

std::string MorvWriter::fresh_name(const std::string& prefix) {
    std::string name;
    do name = prefix + std::to_string(++counter_);
    while (taken_.count(name) != 0);
    taken_.insert(name);
    return name;
}

ByteSet MorvWriter::written_set(const ByteSet& set) const {
    if (!upper_fold_) return set;
    ByteSet result = set;
    for (int c = 'a'; c <= 'z'; ++c) {
        if (!set.test(static_cast<size_t>(c))) continue;
        result.reset(static_cast<size_t>(c));
        result.set(static_cast<size_t>(c - 'a' + 'A'));
    }
    return result;
}

bool MorvWriter::write_definition(int index, int node, Place place) {
    const std::string& name = names_[static_cast<size_t>(index)];
    int body = pattern_.at(node).parts[0];
    const Node& inner = pattern_.at(body);
    if (inner.kind == NodeKind::bytes) {
        ByteSet set = written_set(inner.bytes);
        std::vector<std::string> classes = class_bodies(set, place);
        if (classes.size() == 1) {
            lines_.push_back(name + " " + classes[0]);
            classes_.emplace(set.to_string(), name);
            lowered_[node] = Piece{"{" + name + "}", Piece::atom, false};
            return true;
        }
    }
    Piece piece = lower(body, place);
    if (piece.empty) return false;
    lines_.push_back(name + " " + piece.text);
    lowered_[node] = Piece{"{" + name + "}", Piece::atom, false};
    return true;
}

std::string MorvWriter::literal_word(int node) const {
    std::vector<int> stack{node};
    std::string word;
    // Walks the sequence left to right; anything but single bytes in a
    // sequence makes the pattern no literal.
    while (!stack.empty()) {
        const Node& at = pattern_.at(stack.back());
        stack.pop_back();
        if (at.kind == NodeKind::ref) {
            stack.push_back(at.parts[0]);
        } else if (at.kind == NodeKind::seq) {
            for (auto part = at.parts.rbegin(); part != at.parts.rend(); ++part) stack.push_back(*part);
        } else if (at.kind == NodeKind::bytes) {
            ByteSet set = written_set(at.bytes);
            if (set.count() != 1) return "";
            size_t c = 0;
            while (!set.test(c)) ++c;
            if (c <= ' ' || c == 0x7F) return "";
            word += static_cast<char>(c);
        } else {
            return "";
        }
    }
    if (word.empty() || word[0] == '{' || word.rfind("%%", 0) == 0 || word.size() > kBodyLimit) return "";
    return word;
}

std::string MorvWriter::rule_word(int node, Place place) {
    std::string word = literal_word(node);
    if (!word.empty()) return word;
    Piece piece = lower(node, place);
    if (piece.empty) throw Refusal(place, "a rule that matches only the empty string");
    if (piece.shape == Piece::atom && piece.text[0] == '{') return piece.text;
    return "{" + define(piece.text) + "}";
}

std::string MorvWriter::define(const std::string& body) {
    auto found = bodies_.find(body);
    if (found != bodies_.end()) return found->second;
    std::string name = fresh_name("morv_g");
    lines_.push_back(name + " " + body);
    bodies_.emplace(body, name);
    return name;
}

std::string MorvWriter::atom_text(const Piece& piece) {
    if (piece.shape == Piece::atom) return piece.text;
    return "{" + define(piece.text) + "}";
}

std::string MorvWriter::join_limited(std::vector<std::string> items, const std::string& separator) {
    for (;;) {
        size_t total = 0;
        for (const std::string& item : items) total += item.size() + separator.size();
        if (total <= kBodyLimit + separator.size() || items.size() == 1) break;
        std::vector<std::string> chunks;
        std::string chunk;
        size_t in_chunk = 0;
        auto close = [&]() {
            if (in_chunk == 1) chunks.push_back(chunk);
            else if (in_chunk > 1) chunks.push_back("{" + define(chunk) + "}");
            chunk.clear();
            in_chunk = 0;
        };
        for (const std::string& item : items) {
            if (in_chunk > 0 && chunk.size() + separator.size() + item.size() > kBodyLimit) close();
            if (in_chunk > 0) chunk += separator;
            chunk += item;
            ++in_chunk;
        }
        close();
        items = std::move(chunks);
    }
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) text += (k ? separator : "") + items[k];
    return text;
}

MorvWriter::Piece MorvWriter::lower(int node, Place place) {
    auto found = lowered_.find(node);
    if (found != lowered_.end()) return found->second;
    const Node& at = pattern_.at(node);
    Piece piece;
    switch (at.kind) {
        case NodeKind::empty:
            piece.empty = true;
            break;
        case NodeKind::bytes:
            piece = lower_bytes(at.bytes, place);
            break;
        case NodeKind::seq:
            piece = lower_seq(at, place);
            break;
        case NodeKind::alt:
            piece = lower_alt(at, place);
            break;
        case NodeKind::repeat:
            piece = lower_repeat(at, place);
            break;
        case NodeKind::ref:
            piece = lower(at.parts[0], place);
            break;
    }
    lowered_[node] = piece;
    return piece;
}

MorvWriter::Piece MorvWriter::lower_bytes(const ByteSet& bytes, Place place) {
    ByteSet set = written_set(bytes);
    if (set.count() == 1) {
        size_t c = 0;
        while (!set.test(c)) ++c;
        // Letters and digits stand for themselves; other printable bytes are
        // quoted, since MORV reads some of them as operators.
        if (std::isalnum(static_cast<int>(c))) return Piece{std::string(1, static_cast<char>(c)), Piece::atom, false};
        if (c > ' ' && c < 0x7F) return Piece{std::string("\\") + static_cast<char>(c), Piece::atom, false};
    }
    return Piece{class_reference(set, place), Piece::atom, false};
}

MorvWriter::Piece MorvWriter::lower_seq(const Node& node, Place place) {
    std::vector<std::string> items;
    Piece last;
    for (int part : node.parts) {
        Piece piece = lower(part, place);
        if (piece.empty) continue;
        items.push_back(piece.shape == Piece::alt ? atom_text(piece) : piece.text);
        last = piece;
    }
    if (items.empty()) return Piece{"", Piece::seq, true};
    if (items.size() == 1) return last.shape == Piece::alt ? Piece{items[0], Piece::atom, false} : last;
    return Piece{join_limited(std::move(items), ""), Piece::seq, false};
}

MorvWriter::Piece MorvWriter::lower_alt(const Node& node, Place place) {
    std::vector<std::string> items;
    Piece last;
    bool has_empty = false;
    for (int part : node.parts) {
        Piece piece = lower(part, place);
        if (piece.empty) {
            has_empty = true;
            continue;
        }
        items.push_back(piece.text);
        last = piece;
    }
    if (items.empty()) return Piece{"", Piece::seq, true};
    Piece piece = items.size() == 1 ? last : Piece{join_limited(std::move(items), "|"), Piece::alt, false};
    if (has_empty) return Piece{atom_text(piece) + "?", Piece::item, false};
    return piece;
}

MorvWriter::Piece MorvWriter::lower_repeat(const Node& node, Place place) {
    Piece child = lower(node.parts[0], place);
    if (child.empty || node.max == 0) return Piece{"", Piece::seq, true};
    std::string unit = atom_text(child);
    if (node.min == 1 && node.max == 1) return Piece{unit, Piece::atom, false};
    if (node.min == 0 && node.max < 0) return Piece{unit + "*", Piece::item, false};
    if (node.min == 1 && node.max < 0) return Piece{unit + "+", Piece::item, false};
    if (node.min == 0 && node.max == 1) return Piece{unit + "?", Piece::item, false};
    // x{n,m}: n copies, then m - n optional copies (x{0,p}x{0,q} is x{0,p+q}),
    // each count made of powers of two that double the one before.
    std::vector<std::string> items;
    auto powers = [&](std::string power, int count) {
        for (; count != 0; count >>= 1) {
            if (count & 1) items.push_back(power);
            if (count > 1) power = "{" + define(power + power) + "}";
        }
    };
    int exact = node.max < 0 ? node.min - 1 : node.min;
    if (exact <= 4) items.insert(items.end(), static_cast<size_t>(exact), unit);
    else powers(unit, exact);
    if (node.max < 0) {
        items.push_back(unit + "+");
    } else if (node.max > node.min) {
        int optional = node.max - node.min;
        if (optional <= 3) items.insert(items.end(), static_cast<size_t>(optional), unit + "?");
        else powers("{" + define(unit + "?") + "}", optional);
    }
    if (items.size() == 1) return Piece{items[0], items[0].back() == '}' ? Piece::atom : Piece::item, false};
    return Piece{join_limited(std::move(items), ""), Piece::seq, false};
}

namespace {

std::string member(int c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\v':
            return "\\v";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        case '\\':
            return "\\\\";
        case ']':
            return "\\]";
        case '-':
            return "\\-";
        case '[':
            return "\\[";
        default:
            return std::string(1, static_cast<char>(c));
    }
}

constexpr int kCtrlZ = 0x1A;

}  // namespace

std::vector<std::string> MorvWriter::class_bodies(const ByteSet& set, Place place) const {
    std::vector<std::string> runs;
    for (int lo = 1; lo < 256; ++lo) {
        if (!set.test(static_cast<size_t>(lo))) continue;
        int hi = lo;
        while (hi + 1 < 256 && set.test(static_cast<size_t>(hi + 1))) ++hi;
        if (lo == kCtrlZ || hi == kCtrlZ)
            throw Refusal(place,
                          "byte 0x1a (Ctrl-Z) ends a MORV specification file: a class can hold it only "
                          "together with the bytes 0x19 and 0x1b");
        if (hi == lo) runs.push_back(member(lo));
        else if (hi == lo + 1) runs.push_back(member(lo) + member(hi));
        else runs.push_back(member(lo) + "-" + member(hi));
        lo = hi;
    }
    std::vector<std::string> bodies;
    std::string body;
    for (const std::string& run : runs) {
        if (!body.empty() && body.size() + run.size() + 2 > kBodyLimit) {
            bodies.push_back("[" + body + "]");
            body.clear();
        }
        body += run;
    }
    bodies.push_back("[" + body + "]");
    return bodies;
}

std::string MorvWriter::class_reference(const ByteSet& set, Place place) {
    std::string key = set.to_string();
    auto found = classes_.find(key);
    if (found != classes_.end()) return "{" + found->second + "}";
    std::vector<std::string> bodies = class_bodies(set, place);
    std::vector<std::string> parts;
    for (const std::string& body : bodies) {
        std::string name = fresh_name("morv_c");
        lines_.push_back(name + " " + body);
        parts.push_back("{" + name + "}");
    }
    std::string name = parts.size() == 1 ? parts[0].substr(1, parts[0].size() - 2) : define(join_limited(parts, "|"));
    classes_.emplace(key, name);
    return "{" + name + "}";
}

}  // namespace morv::flex
