#include "base/QuietAction.h"

#include <cctype>
#include <cstring>

namespace morv {

namespace {

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The words of C before "(" that call nothing.
bool is_keyword(const std::string& word) {
    static const char* const kKeywords[] = {"if",       "while",          "for",           "switch",
                                            "sizeof",   "return",         "_Alignof",      "alignof",
                                            "_Generic", "_Static_assert", "static_assert", "defined"};
    for (const char* keyword : kKeywords)
        if (word == keyword) return true;
    return false;
}

// The text without blanks and tabs at either end.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "return", blanks, the value, blanks, ";".
bool returns_only(const std::string& text, const char* value) {
    if (text.size() < 7 || text.compare(0, 6, "return") != 0 || is_word_char(text[6]) || text.back() != ';')
        return false;
    return trimmed(text.substr(6, text.size() - 7)) == value;
}

// Whether the text holds the word return, or a call: a name other than a
// keyword before "(" (blanks and tabs between), or ")" or "]" before "(".
bool holds_return_or_call(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!is_word_char(text[i])) {
            const bool closes = text[i] == ')' || text[i] == ']';
            std::size_t next = text.find_first_not_of(" \t", i + 1);
            if (closes && next != std::string::npos && text[next] == '(') return true;  // (*f)(x), table[i](x)
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && is_word_char(text[end])) ++end;
        const std::string word = text.substr(i, end - i);
        if (word == "return") return true;
        const std::size_t next = text.find_first_not_of(" \t", end);
        const bool is_number = std::isdigit(static_cast<unsigned char>(word[0])) != 0;
        if (!is_number && next != std::string::npos && text[next] == '(' && !is_keyword(word)) return true;
        i = end;
    }
    return false;
}

}  // namespace

QuietAction quiet_action(const std::string& action) {
    const std::string text = trimmed(action);
    if (text.find_first_not_of(" \t;") == std::string::npos) return QuietAction::kEmpty;
    if (returns_only(text, "0") || returns_only(text, "NULL")) return QuietAction::kReturnsZero;
    return holds_return_or_call(text) ? QuietAction::kNotQuiet : QuietAction::kNoReturn;
}

}  // namespace morv
