/*
 * Draws a random FlexCase from a seed: options, up to two definitions, three to five rules and
 * twelve inputs. The expressions are built recursively, and each step returns the flex text
 * together with a sample of what it matches, so no matcher is needed to make inputs. The order in
 * draw matters: definitions fill defs_ for leaf to refer to, and the samples of the rules then
 * feed input. The choices come from one random stream through pick, so adding or moving a pick
 * changes what a seed draws.
 */
#include "flexspec/RandomFlex.h"

#include <cctype>
#include <random>

namespace morv::test {
namespace {

struct Drawn {
    std::string text;
    std::string sample;  // a text the pattern matches
};

struct ClassChoice {
    const char* text;
    const char* members;  // a few bytes the class holds
};

// Each members string must hold bytes that its class takes, as one of them becomes the sample;
// [a-z]{-}[aeiou], the letters less the vowels, lists b and z.
constexpr ClassChoice kClasses[] = {
    {"[abc]", "abc"},        {"[a-c]", "abc"},          {"[^ab\\n]", "cz1 ."},  {"[[:digit:]]", "05"},
    {"[[:alpha:]_]", "aZ_"}, {"[a-z]{-}[aeiou]", "bz"}, {"[ab]{+}[xy]", "axy"}, {"[-+*]", "-+*"},
    {"[]a]", "]a"},          {"[^]\\n]", "a["},         {"[\\t ]", "\t "},      {"[\\x41-\\x43]", "ABC"},
    {"[[:^space:]]", "a."},  {"[.\\\\]", ".\\"},
};

struct Escape {
    const char* text;
    const char* sample;
};

constexpr Escape kEscapes[] = {
    {"\\n", "\n"}, {"\\t", "\t"},  {"\\x61", "a"}, {"\\142", "b"}, {"\\.", "."},
    {"\\*", "*"},  {"\\\"", "\""}, {"\\\\", "\\"}, {"\\(", "("},
};

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Call this once per Generator: defs_ and folding_ keep their values, so a second case could
    // refer to definitions that it does not hold.
    FlexCase draw() {
        FlexCase c;
        c.name = "random";
        if (pick(4) == 0) {
            c.options = "%option case-insensitive\n";
            folding_ = true;
        }
        const char* names[] = {"D", "L", "SpacE", "HtaB", "word", "x"};
        int definitions = pick(3);
        for (int k = 0; k < definitions; ++k) {
            Drawn d = pattern(2);
            std::string name = names[pick(6)];
            bool taken = false;
            for (const Drawn& def : defs_) taken = taken || def.text == name;
            if (taken) continue;
            c.definitions += name + " " + d.text + "\n";
            // Added only after its pattern is drawn, so a definition can refer to earlier ones but
            // not to itself, which the converter refuses.
            defs_.push_back({name, d.sample});
        }
        std::vector<std::string> samples;
        int rules = 3 + pick(3);
        for (int k = 0; k < rules; ++k) {
            Drawn d = pattern(3);
            c.patterns.push_back(d.text);
            samples.push_back(d.sample);
        }
        for (int k = 0; k < 12; ++k) c.inputs.push_back(input(samples));
        return c;
    }

private:
    // Gives 0 to n - 1; n must be above 0, or the remainder divides by zero.
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string flip_case(std::string text) {
        for (char& c : text) {
            if (std::isalpha(static_cast<unsigned char>(c)) && pick(2) == 0)
                c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c) : std::toupper(c));
        }
        return text;
    }

    // Glues one to five samples together, each followed half the time by a noise byte, so that
    // tokens run into each other and some matches break off. The samples must not be empty as a
    // list, though a single sample may be an empty string, as from x* with no copies.
    std::string input(const std::vector<std::string>& samples) {
        const std::string noise = "ab \n1.xZ";
        std::string text;
        int parts = 1 + pick(5);
        for (int k = 0; k < parts; ++k) {
            std::string sample = samples[static_cast<size_t>(pick(static_cast<int>(samples.size())))];
            text += folding_ ? flip_case(sample) : sample;
            if (pick(2) == 0) text += noise[static_cast<size_t>(pick(static_cast<int>(noise.size())))];
        }
        return text;
    }

    Drawn leaf() {
        switch (pick(7)) {
            case 0: {
                std::string c(1, "abcxyzAB"[pick(8)]);
                return {c, c};
            }
            case 1: {
                const Escape& e = kEscapes[pick(sizeof kEscapes / sizeof kEscapes[0])];
                return {e.text, e.sample};
            }
            case 2: {
                std::string body;
                int length = 1 + pick(3);
                for (int k = 0; k < length; ++k) body += "ab c"[pick(4)];
                return {"\"" + body + "\"", body};
            }
            case 3:
            case 4: {
                const ClassChoice& c = kClasses[pick(sizeof kClasses / sizeof kClasses[0])];
                std::string members = c.members;
                return {c.text, std::string(1, members[static_cast<size_t>(pick(static_cast<int>(members.size())))])};
            }
            case 5:
                // No line feed among the samples, as . does not match it; (?s:.) in pattern does
                // and lists one.
                return {".", std::string(1, "abz1 ."[pick(6)])};
            default:
                if (defs_.empty()) return {"a", "a"};
                const Drawn& def = defs_[static_cast<size_t>(pick(static_cast<int>(defs_.size())))];
                return {"{" + def.text + "}", def.sample};
        }
    }

    // The unit must be a single item to flex (a character, class, string, reference or group),
    // because the operator binds only to the item before it: ab* repeats b alone, so pattern puts
    // parentheses round a longer text first.
    Drawn repeated(const Drawn& unit) {
        auto copies = [&](int n) {
            std::string sample;
            for (int k = 0; k < n; ++k) sample += unit.sample;
            return sample;
        };
        switch (pick(6)) {
            case 0:
                return {unit.text + "*", copies(pick(3))};
            case 1:
                return {unit.text + "+", copies(1 + pick(2))};
            case 2:
                return {unit.text + "?", copies(pick(2))};
            case 3: {
                int n = 1 + pick(3);
                return {unit.text + "{" + std::to_string(n) + "}", copies(n)};
            }
            case 4: {
                int n = 1 + pick(2);  // flex refuses {0,}
                return {unit.text + "{" + std::to_string(n) + ",}", copies(n + pick(2))};
            }
            default: {
                // m is above n and so at least 1. With n = 1 and m = 4, pick(4) adds 0 to 3, which
                // gives 1 to 4 copies, all within the bounds.
                int n = pick(2), m = n + 1 + pick(3);
                return {unit.text + "{" + std::to_string(n) + "," + std::to_string(m) + "}",
                        copies(n + pick(m - n + 1))};
            }
        }
    }

    // Each nested call lowers depth by one and depth 0 gives a leaf, so the recursion ends; one
    // call in three stops early at any depth. An alternation is always put in parentheses, which
    // lets the texts be joined without changing how they group.
    Drawn pattern(int depth) {
        if (depth == 0 || pick(3) == 0) return pick(3) == 0 ? repeated(leaf()) : leaf();
        switch (pick(8)) {
            case 0:
            case 1: {
                Drawn a = pattern(depth - 1), b = pattern(depth - 1);
                return {a.text + b.text, a.sample + b.sample};
            }
            case 2: {
                Drawn a = pattern(depth - 1), b = pattern(depth - 1);
                return {"(" + a.text + "|" + b.text + ")", pick(2) ? a.sample : b.sample};
            }
            case 3: {
                Drawn a = pattern(depth - 1);
                return repeated({"(" + a.text + ")", a.sample});
            }
            case 4: {
                Drawn a = pattern(depth - 1);
                return {"(?i:" + a.text + ")", flip_case(a.sample)};
            }
            case 5:
                return {"(?s:.)", std::string(1, "a\n."[pick(3)])};
            case 6: {
                Drawn a = pattern(depth - 1), b = pattern(depth - 1);
                // Under (?x: ) flex skips the blanks between the parts, so they are not in the
                // sample; blanks inside strings and classes still count.
                return {"(?x: " + a.text + " " + b.text + " )", a.sample + b.sample};
            }
            default: {
                Drawn a = pattern(depth - 1);
                return {"(?#note)" + a.text, a.sample};
            }
        }
    }

    std::mt19937 random_;
    std::vector<Drawn> defs_;  // text: the name
    bool folding_ = false;
};

}  // namespace

FlexCase random_flex_case(unsigned seed) { return Generator(seed).draw(); }

}  // namespace morv::test
