#!/usr/bin/env python3
"""Writes a tagline file of DOS text lines for the dupe deleter benchmark:
LINES lines of 30 to 76 characters (about 56 bytes a line with CR LF), made
from a fixed seed, so that every run gets the same file.

Like a collection gathered over years, it holds near-dupes: about one line
in twelve is an earlier line again in other letter case, blanks or
punctuation (a dupe), and one in twenty-five an earlier line with a word
changed or added at its end (no dupe, but a long key shared with it)."""
import random
import sys

path = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
rng = random.Random(7)
words = ("tag line quip mail reader modem byte reply message cat coffee disk the a of to and "
         "in is it you that he was for on are with as I his they be at one have this from or "
         "had by hot word but what some we can out other were all there when up use your how "
         "said an each she never always computer keyboard screen dog bug program user windows "
         "error sysop board node echo net point fido door game life money time work wife boss "
         "beer pizza monday weekend brain memory crash virus printer paper cable phone mouse "
         "truth lie love friend enemy world war peace music radio television news bank tax "
         "diet chocolate sleep dream morning night light dark rain sun").split()


def new_line():
    target = rng.randint(30, 76)
    s = ""
    while len(s) < target:
        s += (" " if s else "") + rng.choice(words)
    s = s[: target - 1]
    return s[0].upper() + s[1:] + rng.choice(".!?")


def dupe_of(s):
    """The same letters in other clothes."""
    kind = rng.randrange(4)
    if kind == 0:
        return s.upper()
    if kind == 1:
        return s.replace(" ", "  ", 1) + "!"
    if kind == 2:
        return s.lower().replace(",", "")
    return "... " + s + " :-)"


def near_miss_of(s):
    """A long shared key, but not a dupe."""
    if rng.random() < 0.5:
        return s[:-1] + " " + rng.choice(words) + "."
    cut = s.rstrip(".!?").rfind(" ")
    return (s[:cut] if cut > 0 else s) + " " + rng.choice(words) + "!"


originals = []
with open(path, "wb") as f:
    batch = []
    for _ in range(count):
        r = rng.random()
        if originals and r < 0.08:
            s = dupe_of(rng.choice(originals))
        elif originals and r < 0.12:
            s = near_miss_of(rng.choice(originals))
        else:
            s = new_line()
            if len(originals) < 200_000:
                originals.append(s)
        batch.append(s)
        if len(batch) == 100_000:
            f.write(("\r\n".join(batch) + "\r\n").encode())
            batch = []
    if batch:
        f.write(("\r\n".join(batch) + "\r\n").encode())
