#!/usr/bin/env python3
"""Fails when a trace reports a data file that the game could not find.

usage: check_missing.py TRACE [--manifest MANIFEST...]

TRACE is a log or trace file ("-" reads standard input). Every occurrence of
"missing data file: NAME" is collected, whether the line is plain text
("ERROR: missing data file: NAME") or a JSON object holding that text in one of
its string values. Each missing name is listed once, with how often it was
reported; with --manifest each also says whether one of the manifests has a
row for it (no row: a manifest needs one; a row: the data set was not built or
not on the search path). --manifest takes one or more files (data/manifest*.tsv
for the whole set) and comes after TRACE.

Exit status: 0 nothing missing, 1 something missing, 2 the trace or a
manifest cannot be read.
"""

import argparse
import json
import sys

MARKER = "missing data file: "


def names_in_text(text):
    """Every NAME after the marker in a piece of text (a name runs to the line's end)."""
    found = []
    for line in text.splitlines():
        start = line.find(MARKER)
        while start != -1:
            rest = line[start + len(MARKER):]
            nxt = rest.find(MARKER)
            name = rest if nxt == -1 else rest[:nxt]
            found.append(name.rstrip("\r\n"))
            start = -1 if nxt == -1 else start + len(MARKER) + nxt
    return found


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def missing_names(lines):
    """Names in the order first reported, with their counts."""
    counts = {}
    for line in lines:
        if MARKER not in line:
            continue
        names = None
        stripped = line.strip()
        if stripped.startswith("{"):
            try:
                record = json.loads(stripped)
            except ValueError:
                record = None
            if record is not None:
                names = [n for s in strings_in(record) for n in names_in_text(s)]
        if names is None:
            names = names_in_text(line)
        for name in names:
            counts[name] = counts.get(name, 0) + 1
    return counts


def manifest_names(path):
    names = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = line.split("\t")
            names.add(cols[0])
            # A row may write its file under another path (details "file=").
            if len(cols) > 3:
                for pair in cols[3].split(";"):
                    key, _, value = pair.partition("=")
                    if key.strip() == "file":
                        names.add(value.strip())
    return names


def main(argv):
    parser = argparse.ArgumentParser(description="List the data files a trace reports missing.")
    parser.add_argument("trace")
    parser.add_argument("--manifest", nargs="+", metavar="MANIFEST", default=[])
    args = parser.parse_args(argv)
    try:
        if args.trace == "-":
            lines = sys.stdin.read().splitlines()
        else:
            with open(args.trace, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
    except OSError as e:
        print(f"check_missing: cannot read the trace {args.trace}: {e.strerror}", file=sys.stderr)
        return 2
    known = set() if args.manifest else None
    for path in args.manifest:
        try:
            known |= manifest_names(path)
        except OSError as e:
            print(f"check_missing: cannot read the manifest {path}: {e.strerror}", file=sys.stderr)
            return 2

    counts = missing_names(lines)
    if not counts:
        print("check_missing: no missing data file")
        return 0
    print(f"check_missing: {len(counts)} missing data file(s):")
    for name, count in counts.items():
        note = ""
        if known is not None:
            note = " (in the manifest: not built?)" if name in known else " (not in the manifest)"
        times = f" x{count}" if count > 1 else ""
        print(f"  missing data file: {name}{times}{note}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
