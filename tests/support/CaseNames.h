// Names for the cases of parameterised tests, the 4th argument of
// INSTANTIATE_TEST_SUITE_P: readable, and the same in every build. Without
// one a case is known by its index, and ctest by the bytes of its value,
// pointers included.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace morv::test {

// The text as a test name: letters and digits as they stand, each run of
// other characters between them one underscore ("-s3 -s 5" is "s3_s_5");
// "Empty" for a text without letters or digits.
inline std::string case_name(const std::string& text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            gap = !name.empty();
            continue;
        }
        if (gap) name += '_';
        name += c;
        gap = false;
    }
    return name.empty() ? "Empty" : name;
}

inline std::string case_name(const char* text) { return case_name(std::string(text ? text : "")); }

inline std::string case_name(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += word + " ";
    return case_name(text);
}

// A pattern's token list as a test name, without the parentheses around
// the whole: "LeftP a StarP RightP" is "a_StarP".
inline std::string pattern_name(const std::string& tokens) {
    const std::string open = "LeftP ", close = " RightP";
    if (tokens.size() >= open.size() + close.size() && tokens.compare(0, open.size(), open) == 0 &&
        tokens.compare(tokens.size() - close.size(), close.size(), close) == 0)
        return case_name(tokens.substr(open.size(), tokens.size() - open.size() - close.size()));
    return case_name(tokens);
}

// Cases named by one of their fields: named_by(&Case::title).
template <class Case, class Field>
auto named_by(Field Case::*field) {
    return [field](const ::testing::TestParamInfo<Case>& info) { return case_name(info.param.*field); };
}

// Cases named by the pattern in one of their fields.
template <class Case>
auto named_by_pattern(const char* Case::*field) {
    return [field](const ::testing::TestParamInfo<Case>& info) { return pattern_name(info.param.*field); };
}

// Cases that are texts, named by themselves.
struct NamedByText {
    template <class Text>
    std::string operator()(const ::testing::TestParamInfo<Text>& info) const {
        return case_name(info.param);
    }
};

// Cases that are option texts, named by them; "Default" for none.
struct NamedByOptions {
    std::string operator()(const ::testing::TestParamInfo<const char*>& info) const {
        return *info.param ? case_name(info.param) : "Default";
    }
};

}  // namespace morv::test
