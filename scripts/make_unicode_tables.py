#!/usr/bin/env python3
"""Writes host/unicode_tables.inc: the character properties that host/unicode.cpp
looks up, taken from the Unicode data of the Python that runs this script.

  scripts/make_unicode_tables.py > host/unicode_tables.inc

The tables:
  - the columns a terminal gives a character, for the characters that do not
    take exactly one: 0 (combining marks, format characters, the vowels and
    finals of Hangul syllables built from parts), 2 (East Asian wide and full
    width, most emoji, the regional indicators of flags) and -1 (controls,
    surrogates, code points not assigned yet);
  - the letters of every script (general category L);
  - the simple upper-case, lower-case and one-case (fold) mappings, as runs
    of code points that move by the same amount, every one (step 1) or every
    other one (step 2): a to z is one run, the alternating Latin Extended
    pairs are runs of step 2.
Each table is checked against the data before it is written.
"""
import sys
import unicodedata

MAX = 0x110000


def simple_upper(c):
    u = c.upper()
    if len(u) == 1:
        return u
    # Full mappings longer than one character (sharp s, ligatures, Greek
    # with a subscript iota) have a one-character simple mapping only where
    # the title case is one character too.
    t = c.title()
    return t if len(t) == 1 else c


def simple_lower(c):
    l = c.lower()
    if len(l) == 1:
        return l
    # Only capital I with dot above lowers to two characters; its simple
    # mapping is the plain i.
    return l[0] if c == "\u0130" else c


def columns(cp):
    c = chr(cp)
    cat = unicodedata.category(c)
    if cat in ("Cc", "Cs", "Cn"):
        return -1
    if cp == 0xAD:  # the soft hyphen is shown as a hyphen
        return 1
    if cat in ("Mn", "Me", "Cf") or 0x1160 <= cp <= 0x11FF or 0xD7B0 <= cp <= 0xD7FF:
        return 0
    if unicodedata.east_asian_width(c) in ("W", "F") or 0x1F1E6 <= cp <= 0x1F1FF:
        return 2
    return 1


def ranges_of(values):
    """(first, last, value) for each run of equal values other than None."""
    out = []
    start = None
    for cp in range(MAX + 1):
        v = values(cp) if cp < MAX else None
        if start is not None and v != start[1]:
            out.append((start[0], cp - 1, start[1]))
            start = None
        if start is None and v is not None:
            start = (cp, v)
    return out


def delta_runs(mapping):
    """Runs (first, last, step, delta) of the code points that `mapping` moves."""
    moved = {cp: mapping[cp] - cp for cp in sorted(mapping)}
    cps = sorted(moved)
    runs = []
    i = 0
    while i < len(cps):
        first = cps[i]
        delta = moved[first]
        step = 1
        j = i
        if i + 1 < len(cps) and moved[cps[i + 1]] == delta and cps[i + 1] - first in (1, 2):
            step = cps[i + 1] - first
            # A run of step 2 may only pass over code points that move in no run.
            while (j + 1 < len(cps) and cps[j + 1] == cps[j] + step and moved[cps[j + 1]] == delta
                   and (step == 1 or cps[j] + 1 not in moved)):
                j += 1
        runs.append((first, cps[j], step, delta))
        i = j + 1
    return runs


def look_up(runs, cp):
    lo, hi = 0, len(runs)
    while lo < hi:
        mid = (lo + hi) // 2
        if runs[mid][0] <= cp:
            lo = mid + 1
        else:
            hi = mid
    if lo == 0:
        return cp
    first, last, step, delta = runs[lo - 1]
    if cp <= last and (cp - first) % step == 0:
        return cp + delta
    return cp


def main():
    upper, lower = {}, {}
    for cp in range(MAX):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        c = chr(cp)
        u, l = ord(simple_upper(c)), ord(simple_lower(c))
        if u != cp:
            upper[cp] = u
        if l != cp:
            lower[cp] = l
    fold = {}
    for cp in range(MAX):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        f = upper.get(lower.get(cp, cp), lower.get(cp, cp))
        if f != cp:
            fold[cp] = f
    # One case for comparisons: folding twice changes nothing more, and the
    # upper and lower case of a letter fold as the letter does.
    for cp, f in fold.items():
        assert fold.get(f, f) == f, hex(cp)
    for cp in set(upper) | set(lower):
        f = fold.get(cp, cp)
        assert fold.get(upper.get(cp, cp), upper.get(cp, cp)) == f, hex(cp)
        assert fold.get(lower.get(cp, cp), lower.get(cp, cp)) == f, hex(cp)
    for c in "abcdefghijklmnopqrstuvwxyz":
        assert fold[ord(c)] == ord(c.upper())

    width = ranges_of(lambda cp: None if columns(cp) == 1 else columns(cp))
    letters = ranges_of(lambda cp: True if unicodedata.category(chr(cp)).startswith("L") else None)
    tables = {name: delta_runs(m) for name, m in (("Upper", upper), ("Lower", lower), ("Fold", fold))}
    for name, m in (("Upper", upper), ("Lower", lower), ("Fold", fold)):
        for cp in range(MAX):
            assert look_up(tables[name], cp) == m.get(cp, cp), (name, hex(cp))

    w = sys.stdout.write
    w("// Made by scripts/make_unicode_tables.py from the Unicode %s data; do not edit.\n"
      % unicodedata.unidata_version)
    w("// Included by host/unicode.cpp alone.\n\n")
    w("constexpr Column_Range Column_Ranges[] = {\n")
    for first, last, cols in width:
        w("    {0x%04X, 0x%04X, %d},\n" % (first, last, cols))
    w("};\n\n")
    w("constexpr Letter_Range Letter_Ranges[] = {\n")
    for first, last, _ in letters:
        w("    {0x%04X, 0x%04X},\n" % (first, last))
    w("};\n")
    for name, runs in tables.items():
        w("\nconstexpr Case_Run %s_Runs[] = {\n" % name)
        for first, last, step, delta in runs:
            w("    {0x%04X, 0x%04X, %d, %d},\n" % (first, last, step, delta))
        w("};\n")


if __name__ == "__main__":
    main()
