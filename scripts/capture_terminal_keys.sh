#!/usr/bin/env bash
# Captures the bytes that real terminal emulators send for the keys the suite
# uses, and writes them as fixtures for the key decoder's tests
# (host/testdata/keys_<terminal>.txt). Each terminal runs with its default
# settings on a virtual X display (Xvfb); a small program inside it puts the
# terminal in raw mode (asking xterm for ESC-prefixed Alt keys, as the
# programs do) and records every read; xdotool types the keys one by one.
# Run once by hand when a terminal's behaviour is in doubt; the tests only
# read the fixtures.
# Usage: scripts/capture_terminal_keys.sh [terminal...]
#   terminals: xterm rxvt-unicode st tmux screen (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
exec python3 - "$PWD/host/testdata" "$@" <<'PY'
import os, shutil, subprocess, sys, tempfile, time

out_dir = sys.argv[1]
wanted = sys.argv[2:] or ["xterm", "rxvt-unicode", "st", "tmux", "screen"]

# The keys, as xdotool names them. Letters, digits and the rest come as Alt
# combinations and as Ctrl combinations; a few plain keys check that nothing
# else changes.
KEYS = (["F%d" % n for n in range(1, 13)] +
        ["shift+F%d" % n for n in range(1, 13)] +
        ["ctrl+F%d" % n for n in range(1, 13)] +
        ["alt+F%d" % n for n in range(1, 13)] +
        ["Home", "End", "Prior", "Next", "Insert", "Delete", "Up", "Down", "Left", "Right",
         "ctrl+Home", "ctrl+End", "ctrl+Prior", "ctrl+Next", "ctrl+Left", "ctrl+Right",
         "ctrl+Insert", "ctrl+Delete", "shift+Insert", "shift+Delete", "shift+Tab",
         "shift+Home", "shift+End", "shift+Up", "shift+Down",
         "Tab", "Return", "ctrl+Return", "BackSpace", "ctrl+BackSpace", "Escape", "space",
         "alt+space", "alt+minus", "alt+equal"] +
        ["alt+%s" % c for c in "abcdefghijklmnopqrstuvwxyz0123456789"] +
        ["ctrl+%s" % c for c in "abcdefghijklmnopqrstuvwxyz"] +
        ["ctrl+2", "ctrl+6", "ctrl+minus", "ctrl+backslash", "ctrl+bracketright",
         "a", "shift+a", "1", "eacute", "ccedilla", "ntilde"])

# What the capturing program sends first: what the programs send to the
# terminal family for Alt keys (only xterm needs asking).
XTERM_ALT = "\x1b[?1036s\x1b[?1036h"

CAPTURE = r'''
import os, sys, termios, tty
log = open(sys.argv[1], "w", buffering=1)
tty.setraw(0)
os.write(1, sys.argv[2].encode("latin-1"))
log.write("TERM %s\nREADY\n" % os.environ.get("TERM", ""))
while True:
    data = os.read(0, 4096)
    if not data:
        break
    log.write(data.hex() + "\n")
'''

def version(cmd):
    try:
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=5)
        return (r.stdout + r.stderr).strip().splitlines()[0]
    except Exception as e:
        return "unknown (%s)" % e

def terminals(prog, log, setup):
    inner = ["python3", prog, log, setup]
    title = "zph-capture"
    return {
        "xterm": (["xterm", "-T", title, "-geometry", "100x30", "-e"] + inner,
                  version(["xterm", "-version"])),
        "rxvt-unicode": (["urxvt", "-title", title, "-geometry", "100x30", "-e"] + inner,
                         version(["sh", "-c", "urxvt -help 2>&1 | head -1"])),
        "st": (["st", "-t", title, "-g", "100x30", "-e"] + inner, version(["st", "-v"])),
        # tmux and screen pass on what the terminal around them sends; st
        # sends Alt as an ESC prefix without being asked.
        "tmux": (["st", "-t", title, "-g", "100x30", "-e", "tmux", "-L", "zphcapture",
                  "-f", "/dev/null", "new-session", " ".join(inner[:3]) + " ''"],
                 version(["tmux", "-V"]) + ", inside " + version(["st", "-v"])),
        "screen": (["st", "-t", title, "-g", "100x30", "-e", "screen", "-c", "/dev/null"] +
                   inner[:3] + [""],
                   version(["sh", "-c", "screen -v | head -1"]) + ", inside " + version(["st", "-v"])),
    }

def lines(path):
    try:
        with open(path) as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []

def wait_for(test, limit):
    end = time.time() + limit
    while time.time() < end:
        if test():
            return True
        time.sleep(0.02)
    return False

def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, env=env).stdout.strip()

work = tempfile.mkdtemp()
prog = os.path.join(work, "capture.py")
open(prog, "w").write(CAPTURE)
display = ":%d" % (90 + os.getpid() % 100)
xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
env = dict(os.environ, DISPLAY=display, LANG="C.UTF-8", LC_ALL="C.UTF-8")
env.pop("TMUX", None)
env.pop("STY", None)
time.sleep(1)
try:
    for name in wanted:
        log = os.path.join(work, name + ".log")
        setup = XTERM_ALT if name == "xterm" else ""
        cmd, ver = terminals(prog, log, setup)[name]
        term = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: "READY" in lines(log), 10):
            raise SystemExit("%s did not start" % name)
        win = xdotool("search", "--sync", "--onlyvisible", "--name", "zph-capture").split()[0]
        xdotool("mousemove", "--window", win, "100", "100")
        xdotool("windowfocus", "--sync", win)
        time.sleep(0.5)
        rows = []
        # The multiplexers keep their prefix key; typed twice (tmux) or
        # followed by "a" (screen) it reaches the program.
        prefix = {"tmux": ("ctrl+b", "ctrl+b"), "screen": ("ctrl+a", "a")}.get(name)
        for key in KEYS:
            before = len(lines(log))
            if prefix and key == prefix[0]:
                xdotool("key", key, prefix[1])
            else:
                xdotool("key", key)
            wait_for(lambda: len(lines(log)) > before, 0.6)
            time.sleep(0.15)
            got = "".join(lines(log)[before:])
            rows.append((key, got))
            if name == "rxvt-unicode" and key == "alt+s":
                # Its scrollback search takes Alt+S (and the keys after it
                # until Escape).
                xdotool("key", "Escape")
                time.sleep(0.3)
        term_name = lines(log)[0].split(" ", 1)[1] if lines(log) else ""
        term.terminate()
        term.wait()
        if name == "tmux":
            subprocess.run(["tmux", "-L", "zphcapture", "kill-server"], env=env, capture_output=True)
        path = os.path.join(out_dir, "keys_%s.txt" % name.replace("-", "_"))
        with open(path, "w") as f:
            f.write("# Bytes sent by %s (TERM=%s), default settings, captured under Xvfb\n" % (ver, term_name))
            f.write("# with scripts/capture_terminal_keys.sh: the key as xdotool names it, the bytes\n")
            f.write("# in hex (nothing: the terminal keeps the key for itself). A multiplexer's\n")
            f.write("# prefix key is typed as it reaches the program (twice in tmux, then \"a\" in screen).\n")
            f.write("terminal %s\nTERM %s\n" % (name, term_name))
            for key, got in rows:
                f.write("%s\t%s\n" % (key, got))
        print("wrote", path)
finally:
    xvfb.terminate()
    shutil.rmtree(work, ignore_errors=True)
PY
