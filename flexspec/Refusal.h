// What the converter stops at: a place in the flex file and the text of the
// error. Every step throws it; convert_flex catches it once, so a refused
// file never yields a partial specification.
#pragma once

#include <stdexcept>
#include <string>

namespace morv::flex {

struct Place {
    int line = 0;    // from 1
    int column = 0;  // from 1
};

class Refusal : public std::runtime_error {
public:
    Refusal(Place place, const std::string& text) : std::runtime_error(text), place_(place) {}
    Place place() const { return place_; }

private:
    Place place_;
};

// A note: a construct converted with a difference from flex worth knowing.
struct Note {
    Place place;
    std::string text;
};

}  // namespace morv::flex
