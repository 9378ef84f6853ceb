"""Runs the benchmark that bench/run.sh prepares and writes its tables as
markdown: generator time and memory (MORV, flex, re2c), scanner throughput,
the growth shapes and the scanner on unterminated comments. Commands that are
compared with each other run interleaved, one round at a time, so that a
burst of load on the machine falls on all of them alike; each figure is the
median of its runs, with the lowest and highest beside it."""

import argparse
import os
import platform
import resource
import shlex
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

import languages

GENERATOR_KS = [10, 100, 1000, 3000, 5000]
SCANNER_LANGUAGES = ["c32", "kw1000"]
SHAPE_TIMEOUT = 60
MEMORY_CAP = 8 << 30
TIME = "/usr/bin/time"
# cc -O2 takes minutes on re2c's code for thousands of keywords: above this K
# the specification-to-scanner time is one run (and left out under --quick).
BUILD_ROUNDS_UP_TO = 1000
BIG_BUILD_TIMEOUT = 600


def log(text):
    print(text, file=sys.stderr, flush=True)


def cap_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_CAP, MEMORY_CAP))


def peak_rss(cmd, cwd, stdin=None, timeout=None):
    """Runs cmd once under GNU time -v; gives (exit status, peak RSS in KiB,
    wall seconds, first line of its output). A run past timeout seconds is
    stopped and reported with status "timeout"."""
    report = Path(cwd) / ".time-v"
    wrapped = [TIME, "-v", "-o", str(report)]
    if timeout is not None:
        wrapped += ["timeout", "-k", "5", str(timeout)]
    start = time.perf_counter()
    with open(stdin or os.devnull, "rb") as source:
        done = subprocess.run(wrapped + cmd, cwd=cwd, stdin=source, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, preexec_fn=cap_memory)
    seconds = time.perf_counter() - start
    rss = 0
    for line in report.read_text().splitlines():
        if "Maximum resident set size" in line:
            rss = int(line.split(":")[1])
    report.unlink()
    output = done.stdout.decode(errors="replace")
    status = done.returncode
    if timeout is not None and status in (124, 137):
        status = "timeout"
    elif "out of store" in output or "out of memory" in output or status in (-9, 134, 137):
        status = "out of memory"
    return status, rss, seconds, output


def timed(cmd, cwd, stdin=None):
    """Wall time of one run. The wait blocks in the kernel: a wait with a
    time limit would poll and round every time up to its polling steps."""
    with open(stdin or os.devnull, "rb") as source:
        start = time.perf_counter()
        done = subprocess.run(cmd, cwd=cwd, stdin=source, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed with status {done.returncode} in {cwd}")
    return seconds


class Job:
    """One command measured in the interleaved rounds."""

    def __init__(self, key, cmd, cwd, stdin=None):
        self.key, self.cmd, self.cwd, self.stdin = key, cmd, cwd, stdin
        self.times = []


def interleave(jobs, runs, what):
    """Runs every job once per round, warm-up round first (not counted); the
    order turns by one job each round so no job always follows the same one."""
    for round_number in range(runs + 1):
        log(f"  {what}: round {round_number}/{runs}")
        shift = round_number % max(len(jobs), 1)
        for job in jobs[shift:] + jobs[:shift]:
            seconds = timed(job.cmd, job.cwd, job.stdin)
            if round_number > 0:
                job.times.append(seconds)


def stats(values):
    return statistics.median(values), min(values), max(values)


def ms(seconds):
    return f"{seconds * 1000:.1f}" if seconds < 10 else f"{seconds * 1000:.0f}"


def time_cell(values):
    median, low, high = stats(values)
    return f"{ms(median)} ({ms(low)}–{ms(high)})"


def mib(kib):
    return f"{kib / 1024:.1f}"


def ratio(a, b):
    return f"{a / b:.2f}" if b else "–"


def write(path, text):
    Path(path).write_text(text)


# ---------------------------------------------------------------- Figure 1

GENERATORS = [
    ("MORV", "morv.l", lambda morv: [morv, "morv.l", "lexer.c", "-c", "-n"]),
    ("flex", "flex.l", lambda morv: ["flex", "-o", "lexer.c", "flex.l"]),
    ("flex -Cf", "flex.l", lambda morv: ["flex", "-Cf", "-o", "lexer.c", "flex.l"]),
    ("re2c", "re2c.re", lambda morv: ["re2c", "-o", "lexer.c", "re2c.re"]),
]

# Timed only from specification to runnable scanner, beside the generators above.
BUILD_ONLY = [
    ("MORV --direct", "morv.l", lambda morv: [morv, "morv.l", "lexer.c", "-c", "-n", "--direct"]),
    ("re2c -b", "re2c.re", lambda morv: ["re2c", "-b", "-o", "lexer.c", "re2c.re"]),
]


# The forms of the token language in each throughput track: "scanners" counts
# the tokens and folds their kinds, "samejob" has every scanner hand out what a
# parser gets from MORV's (value, text, line and column) and folds all three.
TRACK_FORMS = {
    "scanners": (languages.morv_spec, languages.flex_spec, languages.re2c_spec),
    "samejob": (languages.samejob_morv_spec, languages.samejob_flex_spec, languages.samejob_re2c_spec),
}


def write_forms(directory, keywords, track="scanners"):
    morv, flex, re2c = TRACK_FORMS[track]
    directory.mkdir(parents=True, exist_ok=True)
    write(directory / "morv.l", morv(keywords))
    write(directory / "flex.l", flex(keywords))
    write(directory / "re2c.re", re2c(keywords))


def figure1(settings, work):
    log("Figure 1: generators")
    results = {}
    gen_jobs, build_jobs = [], []
    for k in GENERATOR_KS:
        forms = work / "forms" / f"kw{k}"
        write_forms(forms, languages.keyword_set(f"kw{k}"))
        for tool, spec, command in GENERATORS:
            directory = work / "gen" / f"{tool.replace(' ', '')}-{k}"
            directory.mkdir(parents=True, exist_ok=True)
            shutil.copy(forms / spec, directory / spec)
            cmd = command(settings.morv)
            status, rss, _, output = peak_rss(cmd, directory, timeout=300)
            entry = {"rss": rss, "status": status, "output": output}
            results[(tool, k)] = entry
            if status != 0:
                log(f"  {tool} at K = {k}: {status}: {output.strip().splitlines()[-1:]}")
                continue
            job = Job((tool, k), cmd, directory)
            gen_jobs.append(job)
            entry["gen"] = job
            if settings.build_runs > 0:
                entry["build"] = build_job(work / "spec2run" / directory.name, forms / spec, (tool, k), cmd)
                build_jobs.append(entry["build"])
        for tool, spec, command in BUILD_ONLY if settings.build_runs > 0 else []:
            directory = work / "spec2run" / f"{tool.replace(' ', '')}-{k}"
            build = build_job(directory, forms / spec, (tool, k), command(settings.morv))
            results[(tool, k)] = {"build_only": True, "build": build}
            build_jobs.append(build)
    interleave(gen_jobs, settings.runs, "generators")
    small = [job for job in build_jobs if job.key[1] <= BUILD_ROUNDS_UP_TO]
    interleave(small, settings.build_runs, "specification to scanner")
    for job in build_jobs:
        if job.key[1] > BUILD_ROUNDS_UP_TO:
            if settings.quick:
                del results[job.key]["build"]
                continue
            log(f"  specification to scanner: {job.key[0]} at K = {job.key[1]}, one run")
            failure = big_build(job)
            if failure is not None:
                results[job.key]["build_failed"] = failure
    return results


def build_job(directory, spec, key, cmd):
    """Generation plus cc -O2 in a directory of its own, as one timed command."""
    directory.mkdir(parents=True, exist_ok=True)
    shutil.copy(spec, directory / spec.name)
    line = " ".join(cmd) + " > /dev/null && cc -O2 -w -o scanner lexer.c"
    return Job(key, ["sh", "-c", line], directory)


def big_build(job):
    """One run of a build job under the time limit and the memory cap; adds its time to the job, or gives
    "timeout", "out of memory" or the exit status."""
    limit = ["timeout", "-k", "5", str(BIG_BUILD_TIMEOUT)]
    with open(os.devnull, "rb") as source:
        start = time.perf_counter()
        done = subprocess.run(limit + job.cmd, cwd=job.cwd, stdin=source, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, preexec_fn=cap_memory)
        seconds = time.perf_counter() - start
    if done.returncode == 0:
        job.times.append(seconds)
        return None
    if done.returncode in (124, 137):
        return "timeout"
    if b"memory" in done.stderr.lower():
        return "out of memory"
    return done.returncode


def generator_message(entry):
    lines = [line.strip() for line in entry["output"].splitlines() if line.strip()]
    return lines[-1] if lines else f"status {entry['status']}"


def generator_refusal(entry):
    return "timeout" if entry["status"] == "timeout" else f"refused (status {entry['status']})"


def report_figure1(results):
    out = ["## Figure 1: generator time and peak memory", "",
           "Median wall time in ms of the runs after a warm-up (lowest–highest), "
           "peak RSS in MiB from GNU `time -v`. MORV runs with `-c -n`.", ""]
    tools = [tool for tool, _, _ in GENERATORS]
    out.append("| K | " + " | ".join(f"{t} ms | {t} MiB" for t in tools) + " |")
    out.append("|---" * (1 + 2 * len(tools)) + "|")
    for k in GENERATOR_KS:
        cells = []
        for tool in tools:
            entry = results[(tool, k)]
            if "gen" in entry:
                cells += [time_cell(entry["gen"].times), mib(entry["rss"])]
            else:
                cells += [generator_refusal(entry), mib(entry["rss"])]
        out.append(f"| {k} | " + " | ".join(cells) + " |")
    refusals = [(tool, k, generator_message(e)) for (tool, k), e in results.items()
                if "gen" not in e and "build_only" not in e]
    if refusals:
        out += [""] + [f"- {tool} at K = {k}: {message}" for tool, k, message in refusals]
    out += ["", "Ratios MORV / peer of the medians (time; memory). Below 1 means MORV is faster or smaller.", "",
            "| K | MORV/flex time | MORV/flex memory | MORV/flex -Cf time | MORV/re2c time | MORV/re2c memory |",
            "|---|---|---|---|---|---|"]
    medians = {key: statistics.median(e["gen"].times) for key, e in results.items() if "gen" in e}
    for k in GENERATOR_KS:
        def r(peer, memory=False):
            if ("MORV", k) not in medians or (peer, k) not in medians:
                return "–"
            if memory:
                return ratio(results[("MORV", k)]["rss"], results[(peer, k)]["rss"])
            return ratio(medians[("MORV", k)], medians[(peer, k)])
        out.append(f"| {k} | {r('flex')} | {r('flex', True)} | {r('flex -Cf')} | {r('re2c')} | {r('re2c', True)} |")
    builds = {key: e["build"] for key, e in results.items() if "build" in e}
    built = tools + [tool for tool, _, _ in BUILD_ONLY]
    if builds:
        out += ["", "Specification to runnable scanner (generation plus `cc -O2`), median ms (lowest–highest); "
                f"above K = {BUILD_ROUNDS_UP_TO} one run each, stopped after {BIG_BUILD_TIMEOUT} s (\"timeout\") and "
                f"limited to {MEMORY_CAP >> 30} GiB of address space. MORV --direct and re2c -b are timed here only:", "",
                "| K | " + " | ".join(built) + " |", "|---" * (1 + len(built)) + "|"]
        for k in GENERATOR_KS:
            cells = [build_cell(results[(t, k)]) for t in built]
            out.append(f"| {k} | " + " | ".join(cells) + " |")
    out += ["", "Goals:", ""]
    out += generator_goals(results, medians)
    return "\n".join(out) + "\n"


def build_cell(entry):
    if entry.get("build_failed") == "timeout":
        return f"timeout (> {BIG_BUILD_TIMEOUT} s)"
    if entry.get("build_failed") == "out of memory":
        return f"out of memory (cap {MEMORY_CAP >> 30} GiB)"
    if "build_failed" in entry:
        return f"failed (status {entry['build_failed']})"
    return time_cell(entry["build"].times) if "build" in entry else "–"


def generator_goals(results, medians):
    def verdict(ok):
        return "met" if ok else "not met"
    lines = []
    for k in (1000, 3000):
        if ("MORV", k) in medians and ("flex", k) in medians:
            t = medians[("MORV", k)] / medians[("flex", k)]
            m = results[("MORV", k)]["rss"] / results[("flex", k)]["rss"]
            lines.append(f"- K = {k}: time {t:.2f} x flex (goal <= 1: {verdict(t <= 1)}), "
                         f"memory {m:.2f} x flex (goal <= 2: {verdict(m <= 2)})")
    if ("MORV", 5000) in medians and ("re2c", 5000) in medians:
        t = medians[("MORV", 5000)] / medians[("re2c", 5000)]
        lines.append(f"- K = 5000: time {t:.2f} x re2c (goal <= 0.25: {verdict(t <= 0.25)})")
    if ("MORV", 5000) in medians and ("MORV", 1000) in medians:
        g = medians[("MORV", 5000)] / medians[("MORV", 1000)]
        lines.append(f"- growth from K = 1000 to 5000: {g:.2f}-fold (goal <= 5: {verdict(g <= 5)})")
    return lines


# ---------------------------------------------------------------- Figure 2

SCANNERS = [
    ("MORV", "morv.l", ["{morv} morv.l lexer.c -c -n"]),
    ("flex -Cem", "flex.l", ["flex -Cem -o lexer.c flex.l"]),
    ("flex -Cf", "flex.l", ["flex -Cf -o lexer.c flex.l"]),
    ("flex -CF", "flex.l", ["flex -CF -o lexer.c flex.l"]),
    ("re2c", "re2c.re", ["re2c -o lexer.c re2c.re"]),
    ("re2c -b", "re2c.re", ["re2c -b -o lexer.c re2c.re"]),
    ("re2c -g", "re2c.re", ["re2c -g -o lexer.c re2c.re"]),
    ("read only", "floor.c", ["cp floor.c lexer.c"]),
]


MORV_GENERATE = "{morv} morv.l lexer.c -c -n"


def scanner_list(settings, track="scanners"):
    """The scanners of a throughput track: MORV, then MORV again for each
    --morv-option NAME=OPTIONS (generated with OPTIONS added) and each
    --morv-variant NAME=FLAGS (its C file compiled with FLAGS added), then
    the peers. The same-job track leaves out the program that only reads."""
    listed = [SCANNERS[0] + ("",)]
    for option in settings.morv_option:
        name, _, options = option.partition("=")
        generate = " ".join([MORV_GENERATE] + [shlex.quote(word) for word in shlex.split(options)])
        listed.append((f"MORV {name}", "morv.l", [generate], ""))
    for variant in settings.morv_variant:
        name, _, flags = variant.partition("=")
        listed.append((f"MORV {name}", "morv.l", [MORV_GENERATE], flags))
    peers = [entry for entry in SCANNERS[1:] if track == "scanners" or entry[0] != "read only"]
    return listed + [entry + ("",) for entry in peers]


def build_scanner(settings, directory, spec_name, forms, steps, flags):
    directory.mkdir(parents=True, exist_ok=True)
    shutil.copy(forms / spec_name, directory / spec_name)
    for step in steps + [f"cc -O2 -w {flags} -o scanner lexer.c"]:
        subprocess.run(["sh", "-c", step.replace("{morv}", shlex.quote(settings.morv))], cwd=directory,
                       check=True, stdout=subprocess.DEVNULL)
    return directory / "scanner"


def scanner_input(settings, work, language, keywords):
    """The input of a language, written once for all tracks."""
    text = work / f"input-{language}.txt"
    if not text.exists():
        taken = set(languages.random_words(max(GENERATOR_KS), exclude=languages.C_KEYWORDS))
        taken |= set(languages.C_KEYWORDS)
        log(f"  writing {settings.megabytes} MB of input for {language}")
        languages.write_input(text, keywords, settings.megabytes, taken)
    return text


def throughput(settings, work, track):
    """Builds the scanners of a track for every language, checks that their
    checksums agree and times them in interleaved rounds."""
    jobs, facts = [], {}
    names = [entry[0] for entry in scanner_list(settings, track)]
    for language in SCANNER_LANGUAGES:
        keywords = languages.keyword_set(language)
        forms = work / "forms" / track / language
        write_forms(forms, keywords, track)
        write(forms / "floor.c", languages.FLOOR)
        text = scanner_input(settings, work, language, keywords)
        sums = {}
        for name, spec_name, steps, flags in scanner_list(settings, track):
            directory = work / track / f"{language}-{''.join(c for c in name if c.isalnum())}"
            scanner = build_scanner(settings, directory, spec_name, forms, steps, flags)
            with open(text, "rb") as source:
                sums[name] = subprocess.run([str(scanner)], stdin=source, stdout=subprocess.PIPE,
                                            check=True).stdout.decode().strip()
            jobs.append(Job((language, name), [str(scanner)], directory, text))
        checked = {value for name, value in sums.items() if name != "read only"}
        if len(checked) != 1:
            raise RuntimeError(f"{track}, {language}: the scanners disagree: {sums}")
        facts[language] = (text.stat().st_size, sums["MORV"])
        log(f"  {language}: {sums['MORV']} from every scanner")
    interleave(jobs, settings.runs, track)
    return jobs, facts, names


def figure2(settings, work):
    log("Figure 2: scanners")
    return throughput(settings, work, "scanners")


def rates(jobs, facts):
    """MB/s of each job's median, slowest and fastest run, by (language, name)."""
    rate = {}
    for job in jobs:
        size = facts[job.key[0]][0]
        median, low, high = stats(job.times)
        rate[job.key] = (size / 1e6 / median, size / 1e6 / high, size / 1e6 / low)
    return rate


def report_figure2(jobs, facts, names):
    out = ["## Figure 2: scanner throughput", "",
           "MB/s (10^6 bytes) of the median run, lowest and highest in brackets; each scanner counts "
           "the tokens and prints a checksum of their kinds, and all checksums were equal before timing.", ""]
    for language, (size, checksum) in facts.items():
        out.append(f"- {language}: {size} bytes, {checksum}")
    out += ["", "MORV / it: MORV's median MB/s divided by this scanner's; above 1 means MORV is faster.", "",
            "| scanner | " + " | ".join(f"{l} MB/s | MORV / it" for l in facts) + " |",
            "|---" * (1 + 2 * len(facts)) + "|"]
    rate = rates(jobs, facts)
    for name in names:
        cells = []
        for language in facts:
            m, low, high = rate[(language, name)]
            cells += [f"{m:.0f} ({low:.0f}–{high:.0f})",
                      ratio(rate[(language, "MORV")][0], m) if name != "MORV" else "1"]
        out.append(f"| {name} | " + " | ".join(cells) + " |")
    out += ["", "Goals (ratios of medians):", ""]
    for language in facts:
        morv = rate[(language, "MORV")][0]
        spread = (rate[(language, "MORV")][2] - rate[(language, "MORV")][1]) / morv * 100
        best = max(("re2c", "re2c -b", "re2c -g"), key=lambda n: rate[(language, n)][0])
        to_re2c = morv / rate[(language, best)][0]
        to_flex = morv / rate[(language, "flex -Cf")][0]
        out.append(f"- {language} (MORV spread {spread:.0f}% of its median): {to_re2c:.2f} x {best} "
                   f"(goal >= 1.1: {'met' if to_re2c >= 1.1 else 'not met'}), {to_flex:.2f} x flex -Cf "
                   f"(goal >= 1.6: {'met' if to_flex >= 1.6 else 'not met'})")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- the same job

def samejob(settings, work):
    log("Same job: value, text, line and column per token")
    return throughput(settings, work, "samejob")


def code_block(text):
    return ["```c", text.strip("\n"), "```", ""]


def samejob_code():
    """The per-token code of every scanner in the same-job track, as the
    results file states it."""
    example = languages.rule_action(languages.keyword_set("c32")).splitlines()
    shown = example[:5] + ["    ..."] + example[-4:]
    out = ["### What each scanner does per token", "",
           "Every scanner hands out per token its value, its text NUL-terminated and the line and column of its "
           "first byte (from 1; every byte is one column, a line feed starts the next line), counted in unsigned "
           "64 bits and handed out as an `int` that stops at `INT_MAX`, as MORV's `LINE` and `COLUMN` are; it calls "
           "a function chosen by the rule number for every token, white space included (its value is 0: skipped). "
           "The main folds value, line and column of every token into the checksum:", ""]
    out += code_block(languages.samejob_main("next_kind()", "LINE", "COLUMN"))
    out += ["MORV (`morv morv.l lexer.c -c -n`, and so every MORV row): the generated scanner does all of it "
            "itself. `LEXER` calls the generated action function with the rule number and returns its value (a "
            "pointer into `kinds_of`); `TRANSIT` is the text, NUL-terminated in the buffer with the byte behind "
            "it held; `LINE` and `COLUMN` are read by the main above. Only this interface is used:", ""]
    out += code_block(languages.MORV_SAMEJOB_NEXT)
    out += ["flex (`-Cem`, `-Cf`, `-CF`): `%option yylineno` counts the lines (flex searches the text of the rules "
            "that can match a line feed, here only white space), `YY_USER_ACTION` takes the position and moves "
            "the column on; `yytext` is NUL-terminated by flex itself (it holds the byte behind it). flex's "
            "`yylineno` is an `int`: the 64-bit line moves on by its difference, and past 2^31 lines flex's own "
            "counter would overflow. Every rule but `.` shares one action (`|`), which calls the action function "
            "with flex's rule number `yy_act`; main calls `yylex()` and reads `token_line`, `token_column`:", ""]
    out += code_block(languages.FLEX_SAMEJOB_HEAD + '%%\n"AUTO" |\n...\n[ \\t\\n]+ |\n...\n"," '
                      + languages.FLEX_SAMEJOB_ACTION + "\n. return -1;")
    out += ["re2c (default, `-b`, `-g`): the 64 KiB buffer of the counting track plus a held byte. Every rule's "
            "action is `{ rule = N; goto flat; }`, white space's `{ rule = N; goto lines; }`; the two tails count "
            "line and column, then the text is NUL-terminated in the buffer and the action function called:", ""]
    out += code_block("static struct {\n    ... /* buffer, limit, cursor, token as in the counting track */\n"
                      + languages.RE2C_SAMEJOB_STATE + "\n\n" + languages.RE2C_SAMEJOB_START
                      + "    /*!re2c ... */\n" + languages.RE2C_SAMEJOB_TAIL)
    out += ["The action function of flex and re2c, in the scanner's own file as MORV's is (c32 shown):", ""]
    out += code_block("\n".join(shown))
    return out


def track_cells(rate, language, name):
    """MB/s (slowest–fastest) and MORV / it of one scanner in one track; dashes when it was not run."""
    if (language, name) not in rate:
        return ["–", "–"]
    m, low, high = rate[(language, name)]
    return [f"{m:.0f} ({low:.0f}–{high:.0f})", "1" if name == "MORV" else ratio(rate[(language, "MORV")][0], m)]


def report_samejob(result, counting=None):
    """The same-job track beside the counting track of Figure 2 (when it ran)."""
    jobs, facts, names = result
    rate = rates(jobs, facts)
    tracks = [("same job", rate)]
    if counting is not None:
        tracks.insert(0, ("counting", rates(counting[0], counting[1])))
        names = names + [name for name in counting[2] if name not in names]
    out = ["## Figure 3: the same job", "",
           "Every scanner does per token what a parser gets from MORV's: the value, the text NUL-terminated, "
           "the line and column, a call of the action function chosen by the rule number (the code of each is "
           "below). Each prints a checksum of value, line and column of every token, and all checksums were equal "
           "before timing:", ""]
    out += [f"- {language}: {size} bytes, {checksum}" for language, (size, checksum) in facts.items()]
    out += ["", "MB/s (10^6 bytes) of the median run, slowest and fastest in brackets. MORV / it: MORV's median "
            "MB/s in the same track divided by this scanner's; above 1 means MORV is faster."
            + (" The counting columns are Figure 2's." if counting is not None else ""), ""]
    headers = [f"{language} {track} MB/s | MORV / it" for language in facts for track, _ in tracks]
    out += ["| scanner | " + " | ".join(headers) + " |", "|---" * (1 + 2 * len(headers)) + "|"]
    for name in names:
        cells = []
        for language in facts:
            for _, track_rate in tracks:
                cells += track_cells(track_rate, language, name)
        out.append(f"| {name} | " + " | ".join(cells) + " |")
    out.append("")
    return "\n".join(out + samejob_code())


# ---------------------------------------------------------------- growth shapes

def measure_capped(cmd, directory, stdin=None):
    """Time and peak memory of cmd under the timeout and the memory cap; a
    run that ends within a second is repeated twice more and the median
    taken."""
    status, rss, seconds, output = peak_rss(cmd, directory, stdin, timeout=SHAPE_TIMEOUT)
    times = [seconds]
    if status == 0 and seconds < 1:
        for _ in range(2):
            times.append(peak_rss(cmd, directory, stdin, timeout=SHAPE_TIMEOUT)[2])
    return status, rss, statistics.median(times), output


def shape_cell(status, rss, seconds):
    if status == "timeout":
        return f"timeout (> {SHAPE_TIMEOUT} s)", f">= {mib(rss)}"
    if status == "out of memory":
        return f"out of memory (cap {MEMORY_CAP >> 30} GiB) after {seconds:.1f} s", mib(rss)
    if status != 0:
        return f"failed (status {status}) after {seconds:.2f} s", mib(rss)
    return f"{seconds:.3f}", mib(rss)


def shapes(settings, work):
    log("Growth shapes")
    rows = []
    for title, name, counts, generate in languages.SHAPES:
        for n in counts:
            directory = work / "shapes" / f"{name}-{n}"
            directory.mkdir(parents=True, exist_ok=True)
            write(directory / "shape.l", languages.shape_text(generate, n))
            status, rss, seconds, _ = measure_capped([settings.morv, "shape.l", "lexer.c", "-n"], directory)
            log(f"  {name} N = {n}: {status}, {seconds:.2f} s, {rss} KiB")
            rows.append((title, n) + shape_cell(status, rss, seconds))
    out = ["## Growth shapes: generator time and peak memory against N", "",
           f"One generation (`morv shape.l lexer.c -n`) per row, the median of three when it takes under "
           f"a second; each run is stopped after {SHAPE_TIMEOUT} s and limited to {MEMORY_CAP >> 30} GiB of "
           f"address space (`ulimit -v`). Goal: each under 1 s and 200 MiB.", "",
           "| shape | N | seconds | peak MiB |", "|---|---|---|---|"]
    out += [f"| {title} | {n} | {t} | {m} |" for title, n, t, m in rows]
    return "\n".join(out) + "\n"


COUNTING_MAIN = """int main(void)
{
    unsigned long long count = 0;
    if (INIT_LEXER(stdin) != 0) return 1;
    while (LEXER() != 0) count++;
    printf("%llu tokens\\n", count);
    return 0;
}
"""


def comments(settings, work):
    """The C-like example's scanner on unterminated comments, once with the
    example's own main (the listing goes to a pipe) and once under -n with a
    main that only counts the tokens; both again generated with --direct."""
    log("Unterminated comments")
    directory = work / "comments"
    directory.mkdir(parents=True, exist_ok=True)
    example = settings.repo / "examples" / "clike"
    options = (example / "options").read_text().split() if (example / "options").exists() else []
    spec = (example / "clike.l").read_text()
    write(directory / "clike.l", spec)
    write(directory / "counting.l", spec + COUNTING_MAIN)
    scanners = (("clike", "clike", []), ("counting", "counting", ["-n"]),
                ("clike-direct", "clike", ["--direct"]), ("counting-direct", "counting", ["-n", "--direct"]))
    for name, spec_name, extra in scanners:
        subprocess.run([settings.morv, f"{spec_name}.l", f"{name}.c"] + options + extra, cwd=directory,
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cc", "-O2", "-w", "-Dhuge=", "-o", name, f"{name}.c"], cwd=directory, check=True)
    rows = []
    for kib in (100, 200, 400):
        text = directory / f"comment-{kib}.txt"
        write(text, ("/*a" * (kib * 1024 // 3 + 1))[:kib * 1024])
        cells = []
        for name, _, _ in scanners:
            status, rss, seconds, _ = measure_capped([f"./{name}"], directory, text)
            log(f"  {name} on {kib} KB: {status}, {seconds:.3f} s")
            cells += shape_cell(status, rss, seconds)
        rows.append((kib, *cells))
    out = ["## No input makes a scanner slow", "",
           "The C-like example (`examples/clike` with its options) on `/*a` repeated: with the example's own "
           "main, which prints the token listing (here into a pipe), and generated with `-n` beside a main "
           "that only counts the tokens; each also generated with `--direct`. Seconds and peak MiB; goal: 400 KB under "
           "50 ms.", "",
           "| input | listing s | listing MiB | counting s | counting MiB | listing --direct s | listing --direct MiB "
           "| counting --direct s | counting --direct MiB |", "|---" * 9 + "|"]
    out += ["| " + " | ".join([f"{row[0]} KB"] + list(row[1:])) + " |" for row in rows]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- facts and main

def command_line(cmd):
    try:
        return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True).stdout.strip().splitlines()[0]
    except (OSError, IndexError):
        return "unknown"


def machine_facts(settings, started, load_before):
    cpu = "unknown"
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    memory = Path("/proc/meminfo").read_text().splitlines()[0].split()[1]
    commit = command_line(["git", "-C", str(settings.repo), "rev-parse", "--short", "HEAD"])
    dirty = subprocess.run(["git", "-C", str(settings.repo), "status", "--porcelain", "--untracked-files=no"],
                           stdout=subprocess.PIPE, text=True).stdout.strip()
    return "\n".join([
        "## Machine and run", "",
        f"- date: {started} UTC; mode: {'quick' if settings.quick else 'full'}; "
        f"{settings.runs} timed runs per figure after one warm-up",
        f"- CPU: {cpu}, {os.cpu_count()} logical processors; memory {int(memory) // 1024} MiB",
        f"- system: {platform.system()} {platform.release()}, {command_line(['cc', '--version'])}",
        f"- peers: {command_line(['flex', '--version'])}, {command_line(['re2c', '--version'])}",
        f"- MORV: commit {commit}{' with local changes' if dirty else ''}, Release build",
        f"- load average at the start: {load_before}; at the end: {' '.join(map(str, os.getloadavg()))}",
        "- The machine may be shared with other work; differences under about 10% are within its noise.",
        ""]) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--morv", required=True)
    parser.add_argument("--repo", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--only", default="generators,scanners,samejob,shapes,comments")
    parser.add_argument("--morv-variant", action="append", default=[], metavar="NAME=FLAGS")
    parser.add_argument("--morv-option", action="append", default=[], metavar="NAME=OPTIONS")
    settings = parser.parse_args()
    settings.morv = str(Path(settings.morv).resolve())
    settings.repo = Path(settings.repo).resolve()
    settings.runs = 3 if settings.quick else 5
    settings.build_runs = 1 if settings.quick else 3
    settings.megabytes = 10 if settings.quick else 100
    work = Path(settings.work)
    started = time.strftime("%Y-%m-%d %H:%M", time.gmtime())
    load_before = " ".join(map(str, os.getloadavg()))
    parts = settings.only.split(",")
    sections = []
    if "generators" in parts:
        sections.append(report_figure1(figure1(settings, work)))
    counting = None
    if "scanners" in parts:
        counting = figure2(settings, work)
        sections.append(report_figure2(*counting))
    if "samejob" in parts:
        sections.append(report_samejob(samejob(settings, work), counting))
    if "shapes" in parts:
        sections.append(shapes(settings, work))
    if "comments" in parts:
        sections.append(comments(settings, work))
    title = "# Benchmark results\n\n"
    write(settings.output, title + machine_facts(settings, started, load_before) + "\n".join(sections))
    log(f"results written to {settings.output}")


if __name__ == "__main__":
    main()
