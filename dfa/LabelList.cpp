#include "dfa/LabelList.h"

namespace morv {

LabelList::LabelList(std::initializer_list<LabelEntry> entries) {
    for (const LabelEntry& entry : entries) push_back(entry);
}

LabelList::LabelList(const LabelList& other)
    : slots_(other.slots_), names_(other.names_ ? std::make_unique<std::vector<Label>>(*other.names_) : nullptr) {}

LabelList& LabelList::operator=(const LabelList& other) {
    if (this != &other) *this = LabelList(other);
    return *this;
}

void LabelList::clear() {
    slots_.clear();
    names_.reset();
}

void LabelList::push_name(const Label& label, int value) {
    if (!names_) names_ = std::make_unique<std::vector<Label>>();
    slots_.push_back(Slot{kNames + static_cast<std::uint32_t>(names_->size()), value});
    names_->push_back(label);
}

void append_entry(LabelList& list, const Label& label, int value) { list.push_back(label, value); }

void append_all(LabelList& list, const LabelList& source) {
    if (&list == &source) {
        LabelList copy = source;
        return append_all(list, copy);
    }
    list.reserve(list.size() + source.size());
    for (std::size_t i = 0; i < source.size(); ++i) list.push_back(source.label(i), source.value(i));
}

std::string dump_entries(const LabelList& list) {
    std::string text;
    for (const LabelEntry& entry : list) text += "<" + entry.label.text() + " " + std::to_string(entry.value) + "> ";
    return text + "<End Of List>\n";
}

}  // namespace morv
