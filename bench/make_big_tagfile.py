#!/usr/bin/env python3
"""Writes a tagline file of DOS text lines for the dupe deleter benchmark:
LINES lines of 30 to 76 characters (about 56 bytes a line with CR LF), one in
ten of them a copy of an earlier line in other letter case or with other
blanks and punctuation."""
import random
import sys

path = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
rng = random.Random(7)
words = ("tag line quip mail reader modem byte reply message cat coffee disk the a of to and "
         "in is it you that he was for on are with as I his they be at one have this from or "
         "had by hot word but what some we can out other were all there when up use your how "
         "said an each she never always computer keyboard screen dog bug program user windows "
         "error").split()
lines = []
originals = []
for _ in range(count):
    if originals and rng.random() < 0.1:
        s = rng.choice(originals)
        s = s.upper() if rng.random() < 0.5 else s.replace(" ", "  ", 1) + "!"
    else:
        target = rng.randint(30, 76)
        s = ""
        while len(s) < target:
            s += (" " if s else "") + rng.choice(words)
        s = s[: target - 1]
        s = s[0].upper() + s[1:] + rng.choice(".!?")
        if len(originals) < 200_000:
            originals.append(s)
    lines.append(s)
with open(path, "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode())
