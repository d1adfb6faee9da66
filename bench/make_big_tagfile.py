#!/usr/bin/env python3
"""Writes a tagline file of DOS text lines for the dupe deleter benchmark:
LINES lines of 30 to 76 characters (about 56 bytes a line with CR LF), made
from a fixed seed, so that every run gets the same file.

Like a collection gathered over years, it holds near-dupes: about one line
in twelve is an earlier line again in other letter case, blanks or
punctuation (a dupe), and one in twenty-five an earlier line with a word
changed or added at its end (no dupe, but a long key shared with it).

With --utf8 the file is UTF-8: a third of the new lines take words with
letters beyond ASCII (accented Latin, some Greek and Cyrillic, a few of them
first in the line) and now and then a dash or quotes beyond ASCII; the rest
stay ASCII, as in a collection that grew in both.

    make_big_tagfile.py [--utf8] PATH [LINES]"""
import random
import sys

args = sys.argv[1:]
utf8 = "--utf8" in args
args = [a for a in args if a != "--utf8"]
path = args[0]
count = int(args[1]) if len(args) > 1 else 1_000_000
rng = random.Random(7)
words = ("tag line quip mail reader modem byte reply message cat coffee disk the a of to and "
         "in is it you that he was for on are with as I his they be at one have this from or "
         "had by hot word but what some we can out other were all there when up use your how "
         "said an each she never always computer keyboard screen dog bug program user windows "
         "error sysop board node echo net point fido door game life money time work wife boss "
         "beer pizza monday weekend brain memory crash virus printer paper cable phone mouse "
         "truth lie love friend enemy world war peace music radio television news bank tax "
         "diet chocolate sleep dream morning night light dark rain sun").split()


accented = ("café crème naïve résumé déjà vu façade señor mañana über Ärger Öl schön Émile "
            "Ça garçon élève fiancée smörgåsbord Åland Øre København Zürich Ελλάδα φίλος "
            "Москва друг чай").split()


def new_line():
    target = rng.randint(30, 76)
    beyond = utf8 and rng.random() < 1 / 3
    s = ""
    while len(s) < target:
        word = rng.choice(accented) if beyond and rng.random() < 0.3 else rng.choice(words)
        s += (" " if s else "") + word
    s = s[: target - 1]
    if beyond and rng.random() < 0.1:
        s = "\u201c" + s + "\u201d \u2014 " + rng.choice(words)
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
            f.write(("\r\n".join(batch) + "\r\n").encode("utf-8"))
            batch = []
    if batch:
        f.write(("\r\n".join(batch) + "\r\n").encode("utf-8"))
