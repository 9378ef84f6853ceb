// Times the automaton builder on a specification of many keyword rules beside
// an identifier, a number and white space: trees and rule automata, the
// merges, the class substitution, the reorganisation and the table writer,
// all in-process, in a temporary directory. Usage: bench_keywords [N [numbered]]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/RunState.h"
#include "base/StringList.h"
#include "dfa/AutomatonStage.h"
#include "compile/RuleTree.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Blanks in a row give no empty words, since a word is stored only when end lies past at. After
// the last word, at becomes text.size() + 1, which ends the loop.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Token lists of the rules: N keywords of 3 to 10 letters with the rule's
// index behind, then the identifier, the number and white space.
std::vector<std::vector<std::string>> make_rules(int count) {
    // The fixed seed gives the same keywords on every run, so timings of two builds can be
    // compared for the same N.
    std::mt19937 random(7);
    std::vector<std::vector<std::string>> rules;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> tokens{"LeftP"};
        // The remainder lies between 0 and 7, so a keyword gets 3 to 10 letters.
        int length = 3 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) tokens.push_back(std::string(1, static_cast<char>('a' + random() % 26)));
        // The index keeps the keywords distinct even when their random letters agree: the rule
        // with i = 12 ends in the tokens "1" and "2".
        for (char digit : std::to_string(i)) tokens.push_back(std::string(1, digit));
        tokens.push_back("RightP");
        rules.push_back(tokens);
    }
    // The words letter and digit stay single labels through the merges; main replaces them by
    // their members afterwards.
    rules.push_back(split("LeftP letter LeftP letter OrP digit RightP StarP RightP"));
    rules.push_back(split("LeftP digit LeftP digit RightP StarP RightP"));
    rules.push_back(
        split("LeftP LeftP SpacE OrP HtaB OrP LinefeeD RightP "
              "LeftP SpacE OrP HtaB OrP LinefeeD RightP StarP RightP"));
    return rules;
}

std::vector<morv::LabelEntry> members(const std::string& characters) {
    std::vector<morv::LabelEntry> list;
    for (char c : characters) list.push_back(morv::LabelEntry{std::string(1, c), 0});
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0, and then only the three closing rules are built.
    int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    // "numbered" as second argument also times the merges that renumber every time.
    bool numbered_merges = argc > 2 && std::string(argv[2]) == "numbered";
    std::vector<std::vector<std::string>> rules = make_rules(count);

    // mkdtemp overwrites the six X characters in place, so this must be a writable array;
    // afterwards it holds the name of the new directory.
    char pattern[] = "/tmp/morv-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    // The old directory is remembered because the table file is written under a relative name and
    // has to land in the temporary one.
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(pattern);

    morv::RunState run;
    morv::Dfa numbered;
    morv::GrowingMaster growing;
    double build_time = 0;
    double merge_time = 0;
    double numbered_time = 0;
    double progress_time = 0;
    long long progress_dots = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        morv::StringList tokens;
        for (const std::string& token : rules[i]) tokens.append(token.c_str());
        // The clock starts once the token list is filled, so copying the tokens is not charged to
        // the build.
        Clock::time_point start = Clock::now();
        // Rule numbers start at 1, hence the + 1. The tree is a temporary that lives until the end
        // of this statement, long enough for build_rule_dfa to read it.
        std::unique_ptr<morv::Dfa> rule =
            morv::build_rule_dfa(*morv::build_rule_tree(run, tokens), static_cast<int>(i) + 1);
        build_time += seconds_since(start);
        start = Clock::now();
        growing.merge(*rule);
        merge_time += seconds_since(start);
        // What -m prints after each merge: one dot per state of the result.
        start = Clock::now();
        // Adding up the counts after every merge gives the total number of dots a whole verbose
        // run would print, which is why the sum is a long long.
        progress_dots += growing.progress_count();
        progress_time += seconds_since(start);
        if (numbered_merges) {
            start = Clock::now();
            morv::merge_numbered(run, numbered, *rule);
            numbered_time += seconds_since(start);
        }
    }
    // The count is read before take hands the automaton over; it is the "after merges" figure in
    // the report.
    int merged_states = growing.progress_count();
    morv::Dfa master = growing.take();

    Clock::time_point start = Clock::now();
    // Both class labels must be replaced before the reorganisation, which then works on single
    // characters. The letter class has 53 members: 26 capitals, 26 small letters and the
    // underscore.
    morv::substitute("letter", members("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_"), master);
    morv::substitute("digit", members("0123456789"), master);
    double substitute_time = seconds_since(start);
    start = Clock::now();
    morv::reorganise(run, master);
    double reorganise_time = seconds_since(start);
    start = Clock::now();
    morv::writeTables(run, "transit.tab", master);
    double write_time = seconds_since(start);
    // The size has to be read here, while the table file still exists and the temporary directory
    // is still the current one.
    std::uintmax_t table_bytes = std::filesystem::file_size("transit.tab");

    // Leaving the directory comes before deleting it, so that the process does not stand in a
    // removed directory.
    std::filesystem::current_path(home);
    std::filesystem::remove_all(pattern);

    std::printf("rules: %zu\n", rules.size());
    std::printf("states after merges: %d, after reorganisation: %d\n", merged_states, master.Total_dfa);
    std::printf("trees and rule automata: %.3f s\n", build_time);
    std::printf("merges: %.3f s\n", merge_time);
    std::printf("progress counts (-m, %lld dots): %.3f s\n", progress_dots, progress_time);
    if (numbered_merges) std::printf("numbered merges (for comparison): %.3f s\n", numbered_time);
    std::printf("substitution: %.3f s\n", substitute_time);
    std::printf("reorganisation: %.3f s\n", reorganise_time);
    std::printf("tables (%ju bytes): %.3f s\n", table_bytes, write_time);
    // The progress counts and the numbered merges are left out of the total, as they are measured
    // only for comparison.
    std::printf("total: %.3f s\n", build_time + merge_time + substitute_time + reorganise_time + write_time);
    return 0;
}
