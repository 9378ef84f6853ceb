"""The table scanner with the keywords looked up instead of in the automaton.

For each language (by default those of the throughput tracks, c32 and
kw1000; any kwK of `languages.keyword_set` with --languages) it writes the
benchmark's specification (`languages.morv_spec`, `samejob_morv_spec`) and a
second one without the keyword rules, whose identifier action looks the
token's text up in a static hash table of the keywords (the hash of the direct
code's literal look-up: length, first and last byte, linear probing, memcmp)
and returns the keyword's kind when it is one. It generates both with
`morv -c -n` (tables), compiles them with cc -O2, checks that each pair prints
the same checksum, and then measures: interleaved runs pinned to one core
(user plus system time of the child) on the large input, the time of a run
on the empty input (start-up and INIT_LEXER), callgrind and cachegrind on a
small input and on the empty one (instructions and data cache misses per
token), --stats and the compile time.

    python3 bench/table_lookup.py --morv build/morv --work DIR [--megabytes 100]
        [--small 2] [--rounds 11] [--core 3] [--languages c32,kw100,kw1000]

The figures are printed as markdown tables on standard output."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

import languages

LANGUAGES = ["c32", "kw1000"]
TRACKS = {"counting": languages.morv_spec, "samejob": languages.samejob_morv_spec}
VARIANTS = ["tables", "lookup"]


def log(text):
    print(text, file=sys.stderr, flush=True)


def keyword_hash(text):
    """The slot hash of morv_look_up without the rule (one rule, the identifier)."""
    raw = text.encode()
    hash_value = (len(raw) * 2246822519 ^ raw[0] * 3266489917 ^ raw[-1] * 668265263) & 0xFFFFFFFF
    return hash_value ^ hash_value >> 15


def keyword_table(keywords):
    """C text of the keyword table: slot count the least power of two from 16
    that is at least twice the keywords, each keyword in the first free slot
    from its hash on."""
    size = 16
    while size < 2 * len(keywords):
        size *= 2
    slots = [None] * size
    for kind, word in enumerate(keywords, start=1):
        at = keyword_hash(word) & (size - 1)
        while slots[at] is not None:
            at = (at + 1) & (size - 1)
        slots[at] = (word, kind)
    entries = [f"    [{at}] = {{{len(slot[0])}, {slot[1]}, \"{slot[0]}\"}},"
               for at, slot in enumerate(slots) if slot]
    return size, entries


# In the user-code section, below the scanner body: there the length the
# scanner keeps for the token at hand (morv_scan.length) is in sight, as it
# would be for a look-up inside the scanner, and TRANSIT_LENGTH's other work
# (the token's end line and column) is not done.
LOOK_UP = """static char *ident_or_keyword(void)
{
    const char *text = TRANSIT;
    size_t length = morv_scan.length;
    unsigned hash, at;
    if (length > LONGEST) return kinds_of + IDENT;
    hash = (unsigned)length * 2246822519u ^ (unsigned char)text[0] * 3266489917u
        ^ (unsigned char)text[length - 1] * 668265263u;
    for (at = (hash ^ hash >> 15) & MASK; keywords[at].length != 0; at = (at + 1) & MASK)
        if (keywords[at].length == length && memcmp(keywords[at].text, text, length) == 0)
            return kinds_of + keywords[at].kind;
    return kinds_of + IDENT;
}"""


def lookup_spec(spec, keywords):
    """spec without its keyword rules; the identifier's action looks its text up."""
    ident, _, _ = languages.kinds(keywords)
    size, entries = keyword_table(keywords)
    longest = max(len(word) for word in keywords)
    declarations = ["#include <string.h>", "static char *ident_or_keyword(void);"]
    code = ["struct keyword { unsigned short length, kind; const char *text; };",
            f"static const struct keyword keywords[{size}] = {{"] + entries + ["};"]
    code.append(LOOK_UP.replace("LONGEST", str(longest)).replace("MASK", f"{size - 1}u")
                .replace("IDENT", str(ident)))
    mark = "\n%%\n"
    head, definitions, rules, user = spec.split(mark)
    rules = rules.splitlines()
    keyword_rules = {f"{word} return kinds_of + {i + 1};" for i, word in enumerate(keywords)}
    kept = [line for line in rules if line not in keyword_rules]
    if len(rules) - len(kept) != len(keywords):
        raise ValueError("not every keyword rule was found")
    kept[kept.index(f"{{ident}} return kinds_of + {ident};")] = "{ident} return ident_or_keyword();"
    return mark.join(["\n".join([head] + declarations), definitions, "\n".join(kept),
                      "\n".join(code + [user])])


def run(cmd, cwd, **options):
    return subprocess.run(cmd, cwd=cwd, check=True, capture_output=True, text=True, **options)


def build(morv, directory, spec, core):
    """Generates and compiles one scanner; gives its --stats text and cc's seconds."""
    directory.mkdir(parents=True, exist_ok=True)
    (directory / "morv.l").write_text(spec)
    stats = run([morv, "morv.l", "lexer.c", "-c", "-n", "--stats"], directory).stderr
    start = time.perf_counter()
    run(["taskset", "-c", str(core), "cc", "-O2", "-w", "-o", "scanner", "lexer.c"], directory)
    return stats, time.perf_counter() - start


def checksum(scanner, text):
    with open(text, "rb") as source:
        return run([str(scanner)], scanner.parent, stdin=source).stdout.strip()


def cpu_seconds(cmd, text, expected):
    """User plus system time of one run; its output must be the expected checksum."""
    with open(text, "rb") as source:
        child = subprocess.Popen(cmd, stdin=source, stdout=subprocess.PIPE)
        output = child.stdout.read().decode().strip()
        _, status, usage = os.wait4(child.pid, 0)
    if status != 0 or output != expected:
        raise RuntimeError(f"{cmd}: status {status}, {output!r} instead of {expected!r}")
    return usage.ru_utime + usage.ru_stime


def interleave(jobs, rounds, core):
    """A warm-up round, then rounds in an order that turns by one each round."""
    for number in range(rounds + 1):
        log(f"round {number}/{rounds}")
        shift = number % len(jobs)
        for job in jobs[shift:] + jobs[:shift]:
            seconds = cpu_seconds(["taskset", "-c", str(core), str(job["scanner"])], job["input"], job["sum"])
            if number > 0:
                job["times"].append(seconds)


def start_up(jobs, rounds, core):
    """Wall seconds of every scanner on the empty input (process start-up and
    INIT_LEXER, which packs the tables), in interleaved rounds like above."""
    for number in range(rounds + 1):
        shift = number % len(jobs)
        for job in jobs[shift:] + jobs[:shift]:
            with open(job["empty"], "rb") as empty:
                start = time.perf_counter()
                subprocess.run(["taskset", "-c", str(core), str(job["scanner"])], stdin=empty,
                               stdout=subprocess.PIPE, check=True)
                seconds = time.perf_counter() - start
            if number > 0:
                job["start-up"].append(seconds)


def callgrind(scanner, text):
    """(all instructions, init_lexer0's inclusive instructions or None where
    gcc put it in line) of one run."""
    out = scanner.parent / "callgrind.out"
    with open(text, "rb") as source:
        run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", str(scanner)], scanner.parent,
            stdin=source)
    report = run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", str(out)], scanner.parent).stdout
    total = re.search(r"([\d,]+)\s+\(100\.0%\)\s+PROGRAM TOTALS", report).group(1)
    init = re.search(r"^\s*([\d,]+)\s+\([\d.]+%\)\s+\S*:init_lexer0 ", report, re.M)
    return number(total), number(init.group(1)) if init else None


def number(text):
    return int(text.replace(",", ""))


# The cache of one core of the machine measured: L1d 48 KiB 12-way, L2 1 MiB
# 16-way (given as cachegrind's last level), 64-byte lines.
CACHES = ["--I1=32768,8,64", "--D1=49152,12,64", "--LL=1048576,16,64"]


def cache_misses(scanner, text):
    """(D1 misses, L2 misses) of the data in one run, by cachegrind's simulation."""
    out = scanner.parent / "cachegrind.out"
    with open(text, "rb") as source:
        done = run(["valgrind", "--tool=cachegrind", "--cache-sim=yes", *CACHES,
                    f"--cachegrind-out-file={out}", str(scanner)], scanner.parent, stdin=source)
    return tuple(number(re.search(rf"{name}\s+misses:\s+([\d,]+)", done.stderr).group(1)) for name in ("D1", "LLd"))


def stat(stats, name):
    return re.search(rf"^\s*{name}\s+(.*)$", stats, re.M).group(1).strip()


def profile(scanner, inputs):
    """Instructions and data cache misses on the small input, and on the empty
    one (start-up and INIT_LEXER, which packs the tables, with no token)."""
    tokens = int(checksum(scanner, inputs["small"]).split()[0])
    facts = {"tokens": tokens}
    for name in ("empty", "small"):
        facts[name], facts[f"{name} init"] = callgrind(scanner, inputs[name])
        facts[f"{name} d1"], facts[f"{name} l2"] = cache_misses(scanner, inputs[name])
    return facts


def write_inputs(work, language, keywords, settings):
    taken = set(languages.random_words(5000, exclude=languages.C_KEYWORDS)) | set(languages.C_KEYWORDS)
    inputs = {"empty": work / "input-empty.txt"}
    inputs["empty"].write_bytes(b"")
    for name, megabytes in (("big", settings.megabytes), ("small", settings.small)):
        inputs[name] = work / f"input-{language}-{megabytes:g}MB.txt"
        if not inputs[name].exists():
            log(f"writing {inputs[name]}")
            languages.write_input(inputs[name], keywords, megabytes, taken)
    return inputs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--morv", required=True)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--megabytes", type=float, default=100)
    parser.add_argument("--small", type=float, default=2, help="megabytes of the input under valgrind")
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--core", type=int, default=os.cpu_count() - 1)
    parser.add_argument("--languages", default=",".join(LANGUAGES), help="c32 or kwK, separated by commas")
    settings = parser.parse_args()
    settings.languages = settings.languages.split(",")
    morv = str(Path(settings.morv).resolve())
    work = settings.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    jobs, facts = [], {}
    for language in settings.languages:
        keywords = languages.keyword_set(language)
        inputs = write_inputs(work, language, keywords, settings)
        facts[language] = inputs["big"].stat().st_size
        for track, make_spec in TRACKS.items():
            spec = make_spec(keywords)
            specs = {"tables": spec, "lookup": lookup_spec(spec, keywords)}
            sums = {}
            for variant in VARIANTS:
                directory = work / language / track / variant
                log(f"building {directory}")
                stats, cc_seconds = build(morv, directory, specs[variant], settings.core)
                scanner = directory / "scanner"
                sums[variant] = checksum(scanner, inputs["big"])
                facts[(language, track, variant)] = dict(profile(scanner, inputs), stats=stats, cc=cc_seconds)
                jobs.append({"key": (language, track, variant), "scanner": scanner, "input": inputs["big"],
                             "sum": sums[variant], "times": [], "empty": inputs["empty"], "start-up": []})
            if sums["tables"] != sums["lookup"]:
                raise RuntimeError(f"{language} {track}: checksums differ: {sums}")
            log(f"{language} {track}: {sums['tables']} from both")
            facts[(language, track)] = sums["tables"]
    interleave(jobs, settings.rounds, settings.core)
    log("start-up on the empty input")
    start_up(jobs, 3 * settings.rounds, settings.core)
    report(jobs, facts, settings)


def rows(facts, settings):
    for language in settings.languages:
        for track in TRACKS:
            for variant in VARIANTS:
                yield language, track, variant, facts[(language, track, variant)]


def report(jobs, facts, settings):
    print(f"Throughput, MB/s (10^6 bytes) of the median of {settings.rounds} interleaved rounds, "
          f"slowest and fastest in brackets, pinned to core {settings.core}:\n")
    print("| language | track | tables | lookup | lookup / tables |\n|---|---|---|---|---|")
    rate = {}
    for job in jobs:
        size = facts[job["key"][0]]
        median, low, high = statistics.median(job["times"]), min(job["times"]), max(job["times"])
        rate[job["key"]] = (size / 1e6 / median, size / 1e6 / high, size / 1e6 / low)
    for language in settings.languages:
        for track in TRACKS:
            cells = [f"{m:.1f} ({lo:.1f}–{hi:.1f})" for m, lo, hi in
                     (rate[(language, track, variant)] for variant in VARIANTS)]
            gain = rate[(language, track, "lookup")][0] / rate[(language, track, "tables")][0]
            print(f"| {language} | {track} | {cells[0]} | {cells[1]} | {gain:.3f} |")
    print(f"\nWall ms on the empty input (start-up and INIT_LEXER; taskset and the fork included), median of "
          f"{3 * settings.rounds} interleaved rounds, slowest and fastest in brackets:\n")
    print("| language | track | tables | lookup |\n|---|---|---|---|")
    start = {job["key"]: job["start-up"] for job in jobs}
    for language in settings.languages:
        for track in TRACKS:
            cells = [f"{1e3 * statistics.median(t):.2f} ({1e3 * min(t):.2f}–{1e3 * max(t):.2f})"
                     for t in (start[(language, track, variant)] for variant in VARIANTS)]
            print(f"| {language} | {track} | {cells[0]} | {cells[1]} |")
    print(f"\nChecksums ({settings.megabytes:g} MB inputs, the same for both variants):\n")
    for language in settings.languages:
        for track in TRACKS:
            print(f"- {language} {track}: {facts[(language, track)]}")
    print("\nSizes and cc -O2 (one run, pinned):\n")
    print("| language | track | variant | states | transitions | tables after INIT_LEXER | generated file "
          "| cc -O2 s |\n" + "|---" * 8 + "|")
    for language, track, variant, f in rows(facts, settings):
        s = f["stats"]
        print(f"| {language} | {track} | {variant} | {stat(s, 'states')} | {stat(s, 'transitions')} "
              f"| {stat(s, 'tables after INIT_LEXER')} | {stat(s, 'generated file')} | {f['cc']:.2f} |")
    print(f"\nInstructions (callgrind) on {settings.small:g} MB and on the empty input; per token: "
          "(small - empty) / returned tokens:\n")
    print("| language | track | variant | tokens | instructions | empty input | its share | init_lexer0 "
          "| per token |\n" + "|---" * 9 + "|")
    for language, track, variant, f in rows(facts, settings):
        init = "in line" if f["small init"] is None else f"{f['small init']:,}"
        per_token = (f["small"] - f["empty"]) / f["tokens"]
        print(f"| {language} | {track} | {variant} | {f['tokens']:,} | {f['small']:,} | {f['empty']:,} "
              f"| {100 * f['empty'] / f['small']:.1f}% | {init} | {per_token:.1f} |")
    print(f"\nData cache misses (cachegrind, L1d 48 KiB, L2 1 MiB) on {settings.small:g} MB less those on the "
          "empty input, and per returned token:\n")
    print("| language | track | variant | D1 misses | per token | L2 misses | per token |\n" + "|---" * 7 + "|")
    for language, track, variant, f in rows(facts, settings):
        d1, l2 = f["small d1"] - f["empty d1"], f["small l2"] - f["empty l2"]
        print(f"| {language} | {track} | {variant} | {d1:,} | {d1 / f['tokens']:.2f} | {l2:,} "
              f"| {l2 / f['tokens']:.3f} |")


if __name__ == "__main__":
    main()
