#!/usr/bin/env python3
"""documented_defaults_test.py KELVARO_CLI MANUAL_PAGE

The options of kelvaro-cli as its --help, its manual page and the program itself know them:

- for the grid mode and for each of find, divider and series, the manual page's OPTIONS section
  lists exactly the options that the command's --help lists;
- every default one of them states, "(default X)", the other states for the same option, and
  an option has a default in both or in neither (an entry "As for find" takes find's defaults);
- giving an option its stated default changes nothing: the command's output with "--limit 20"
  is its output without --limit, byte for byte.

MANUAL_PAGE is the page as the build writes it (the defaults filled in), in man(7) source.
"""

import re
import subprocess
import sys

# The default of an option, in its description: "(default 1..10M)", "(default none: no bounds)".
DEFAULT = re.compile(r"\(default ([^):;,]+)")
# The options an option column or a manual page tag names: --name, -h, or "--" alone.
OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*|-h|--)(?![\w-])")

# The words each command is run with for the behaviour check; the option goes before them.
BASE_QUERIES = {
    "find": ["--", "9M9"],
    "divider": ["--ratio", "0.2754"],
    "series": ["E24"],
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def ok(message):
    print("ok:", message)


# ---- The help texts.


def help_entries(text):
    """{option: description} of a help text's option lines ("  --limit N   the N best ...")
    with their continuation lines; the options of an entry ("-h, --help") share it."""
    entries = {}
    current = None
    for line in text.splitlines():
        if re.match(r"^ +-", line):
            column, _, description = line.strip().partition("  ")
            current = [description.strip()]
            for option in OPTION.findall(column):
                entries[option] = current
        elif current is not None and re.match(r"^   +[^ -]", line):
            current.append(line.strip())
        else:
            current = None
    return {option: " ".join(words) for option, words in entries.items()}


# ---- The manual page.

ESCAPES = {"-": "-", "(lq": '"', "(rq": '"', "(aq": "'", "(<=": "<=", "(mu": "x", "(*W": "Ω",
           "e": "\\"}


def plain(text):
    """A line of man(7) text without its escapes."""
    def replace(match):
        return ESCAPES.get(match.group(1), "")
    return re.sub(r"\\(\(..|f.|.)", replace, text)


def macro_text(line):
    """What a man(7) line prints: a text line as it is, a font macro's arguments joined (with
    blanks for .B and .I, without for the alternating ones such as .BR)."""
    if not line.startswith("."):
        return plain(line)
    name, _, rest = line[1:].partition(" ")
    arguments = [a if a[:1] != '"' else a[1:-1] for a in re.findall(r'"[^"]*"|\S+', rest)]
    if name in ("B", "I"):
        return plain(" ".join(arguments))
    if name in ("BR", "RB", "BI", "IB", "IR", "RI"):
        return plain("".join(arguments))
    return ""


def manual_entries(source):
    """{section: {option: description}} of the OPTIONS section: "" for the grid mode, else the
    command a subsection is named after. A .TP entry's tag line names its options, .TQ adds
    another tag line; the description runs to the next entry."""
    sections = {}
    lines = source.splitlines()
    start = lines.index(".SH OPTIONS")
    section = None
    entry = None
    expecting_tag = False
    for line in lines[start + 1:]:
        if line.startswith(".SH"):
            break
        if line.startswith(".SS"):
            name = line[3:].strip().strip('"')
            section = sections.setdefault("" if name == "The grid mode" else name, {})
            entry = None
        elif line in (".TP", ".TQ"):
            if line == ".TP":
                entry = []
            expecting_tag = True
        elif expecting_tag:
            for option in OPTION.findall(macro_text(line)):
                section[option] = entry
            expecting_tag = False
        elif entry is not None:
            entry.append(macro_text(line))
    return {name: {option: " ".join(filter(None, words)) for option, words in options.items()}
            for name, options in sections.items()}


def stated_default(description):
    """The default a description states; None when it states none."""
    found = DEFAULT.search(description)
    return found.group(1).strip() if found else None


def manual_default(section, option, manual):
    """The default the manual page states for an option of a section, or for an entry
    "As for find", the one find's entry states."""
    description = manual[section][option]
    if (default := stated_default(description)) is not None:
        return default
    other = re.search(r"As for (\w+)", description)
    if other and option in manual.get(other.group(1), {}):
        return manual_default(other.group(1), option, manual)
    return None


def run(cli, words):
    result = subprocess.run([cli] + words, capture_output=True, stdin=subprocess.DEVNULL)
    return result.returncode, result.stdout


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: documented_defaults_test.py KELVARO_CLI MANUAL_PAGE")
    cli, page = sys.argv[1:]
    manual = manual_entries(open(page, encoding="utf-8").read())

    for command in ["", "find", "divider", "series"]:
        label = "kelvaro-cli" + (" " + command if command else "")
        status, text = run(cli, ([command] if command else []) + ["--help"])
        if status != 0:
            fail(f"{label} --help exits {status}")
            continue
        helped = help_entries(text.decode("utf-8"))
        if command:
            # A command's help lists -h and --help; the manual page states them once, for all.
            helped = {o: d for o, d in helped.items() if o not in ("-h", "--help")}
        if command not in manual:
            fail(f"the manual page has no OPTIONS subsection for {label}")
            continue
        documented = manual[command]

        only_help = sorted(set(helped) - set(documented))
        only_manual = sorted(set(documented) - set(helped))
        if only_help or only_manual:
            fail(f"{label}: options only in --help {only_help}, only in the manual page {only_manual}")
        else:
            ok(f"{label}: the same options, {' '.join(sorted(helped))}")

        for option in sorted(set(helped) & set(documented)):
            in_help = stated_default(helped[option])
            in_manual = manual_default(command, option, manual)
            if in_help != in_manual:
                fail(f"{label} {option}: --help states the default {in_help!r}, "
                     f"the manual page {in_manual!r}")
                continue
            if in_help is None:
                continue
            ok(f"{label} {option}: default {in_help} in both")
            if in_help == "none" or command not in BASE_QUERIES:
                continue
            base = [command] + BASE_QUERIES[command]
            plain_run = run(cli, base)
            given_run = run(cli, [command, option, in_help] + BASE_QUERIES[command])
            if plain_run[0] != 0 or given_run != plain_run:
                fail(f"{label} {option} {in_help}: not what {' '.join(base)} prints "
                     f"(exit {given_run[0]} against {plain_run[0]})")
            else:
                ok(f"{label} {option} {in_help}: the output without the option")

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")
    print("all checks passed")


if __name__ == "__main__":
    main()
