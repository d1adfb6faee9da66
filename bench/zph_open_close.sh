#!/usr/bin/env bash
# Times how fast zph opens and closes, as a mail reader that starts it for
# every reply sees it: in a pseudo-terminal of 80 x 25 on the sample data,
# the median of many runs of
#   - "zph R" from start to end (the yardstick for the first frame);
#   - from start to the first full frame of the browser;
#   - from the last key to the end of the process, for each way out;
#   - from a lone ESC (closing the confirm window) to the screen's answer,
#     from a terminal that names itself ($TERM known) and from one that
#     does not (the ESC then waits to see whether a key follows);
#   - the bytes of the first frame and of DOWN ARROW on the taglines in each
#     colour mode (ZPH_COLORS ansi, 256 and pc); the other runs take the
#     mode of TERM=xterm-256color (256), COLORTERM and ZPH_COLORS left out.
# Usage: bench/zph_open_close.sh [runs] [zph binary]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
zph=${2:+$(realpath "$2")}
if [ -z "$zph" ]; then
  scripts/build.sh >/dev/null
  zph="$PWD/build/bin/zph"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$zph" "$PWD/sample" "$work" "$runs" <<'PY'
import fcntl, os, pty, select, shutil, statistics, struct, sys, termios, time

zph, sample, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
ROWS, COLS = 25, 80

def fresh_dir():
    d = os.path.join(work, "run")
    shutil.rmtree(d, ignore_errors=True)
    shutil.copytree(sample, d)
    return d

class Child:
    """zph on a new pseudo-terminal; the output is read as it comes."""
    def __init__(self, args, cwd, program=zph, term="xterm-256color", colours=None):
        self.out = bytearray()
        fd, slave = pty.openpty()
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        name = os.ttyname(slave)
        os.close(slave)
        # A new session whose first terminal opened becomes its controlling
        # terminal; spawned, not forked, so that the start costs what a mail
        # reader's start of zph costs.
        os.chdir(cwd)
        env = dict(os.environ, TERM=term)
        for variable in ("COLORTERM", "ZPH_COLORS"):
            env.pop(variable, None)
        if colours:
            env["ZPH_COLORS"] = colours
        self.start = time.perf_counter()
        self.pid = os.posix_spawn(program, [program] + args, env, setsid=True, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2)])
        self.fd = fd
        self.status = None

    def read_some(self, timeout):
        r, _, _ = select.select([self.fd], [], [], timeout)
        if not r:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        self.out += data
        return bool(data)

    def poll_end(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                self.end = time.perf_counter()
        return self.status is not None

    def wait_for(self, test, limit=5.0):
        """Reads until test(output) is true; returns the time it became so."""
        deadline = time.perf_counter() + limit
        while not test(self.out):
            if time.perf_counter() > deadline:
                raise RuntimeError("timed out; output so far: %r" % bytes(self.out[-300:]))
            self.read_some(0.002)
        return time.perf_counter()

    def wait_end(self, limit=5.0):
        deadline = time.perf_counter() + limit
        while not self.poll_end():
            if time.perf_counter() > deadline:
                os.kill(self.pid, 9)
                raise RuntimeError("zph did not end")
            # Keep reading so that the child never waits for the terminal to
            # take its output; poll often for its end.
            self.read_some(0.0005)
        os.close(self.fd)
        return self.end

    def send(self, data):
        os.write(self.fd, data)
        return time.perf_counter()

def frame_complete(out):
    """True once a full repaint has sent every cell of its last row."""
    at = out.find(b"\x1b[2J")
    if at < 0:
        return False
    row = out.find(b"\x1b[%dH" % ROWS, at)
    if row < 0:
        return False
    i = row + len(b"\x1b[%dH" % ROWS)
    cells = 0
    while i < len(out) and cells < COLS:
        b = out[i]
        if b == 0x1B:  # a control sequence: up to its final byte
            i += 2
            while i < len(out) and not (0x40 <= out[i] <= 0x7E):
                i += 1
            i += 1
            continue
        n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
        i += n
        cells += 1
    return cells >= COLS

def shown(text):
    return lambda out: text.encode() in out[out.find(b"\x1b[2J"):]

def after_frame(need):
    return lambda out: frame_complete(out) and need(out)

# Each way out: keys that lead up to it (each waits for the screen to show
# what it should), then the last key.
ways_out = [
    ("CTRL Q", [], b"\x11"),
    ("ALT X", [], b"\x1bx"),
    ("ENTER writes a tagline", [(b"\r", None), (b"\r", "ENTER")], b"\r"),
    ("ALT T (5 random taglines)", [(b"\x1bt", "Number.")], b"\r"),
    ("CTRL S (split)", [], b"\x13"),
]

def led_up(steps, term="xterm-256color"):
    """zph on a fresh copy of the sample, its first frame shown and `steps`
    typed (each waits for the screen to show its text)."""
    c = Child([], fresh_dir(), term=term)
    c.wait_for(frame_complete)
    time.sleep(0.05)
    for keys, text in steps:
        mark = len(c.out)
        c.send(keys)
        if text:
            c.wait_for(lambda out, m=mark, t=text.encode(): t in out[m:])
        time.sleep(0.1)
        c.read_some(0)
    return c

def median_ms(values):
    return (statistics.median(values) * 1000, min(values) * 1000)

results = {}
true_times = []
for _ in range(runs):
    c = Child([], work, program="/bin/true")
    true_times.append(c.wait_end() - c.start)
results["an empty process (/bin/true), start to end"] = median_ms(true_times)
random_times = []
for _ in range(runs):
    d = fresh_dir()
    c = Child(["R"], d)
    random_times.append(c.wait_end() - c.start)
results["zph R, start to end"] = median_ms(random_times)

first = []
frame_bytes = 0
for _ in range(runs):
    d = fresh_dir()
    c = Child([], d)
    t = c.wait_for(frame_complete)
    first.append(t - c.start)
    frame_bytes = len(c.out)
    c.send(b"\x11")
    c.wait_end()
results["start to first full frame"] = median_ms(first)

for name, steps, last in ways_out:
    times = []
    for _ in range(runs):
        c = led_up(steps)
        if c.poll_end():
            raise RuntimeError("zph ended before the last key (%s): %r" % (name, bytes(c.out[-300:])))
        t0 = c.send(last)
        times.append(c.wait_end() - t0)
        if c.status != 0:
            raise RuntimeError("zph failed (%s): status %d" % (name, c.status))
    results["last key to end: " + name] = median_ms(times)

for term in ("xterm-256color", "dumb"):  # dumb: a terminal that names no keys
    times = []
    for _ in range(runs):
        c = led_up([(b"\r", None), (b"\r", "ENTER")], term)  # the confirm window
        mark = len(c.out)
        t0 = c.send(b"\x1b")
        times.append(c.wait_for(lambda out, m=mark: len(out) > m) - t0)
        c.send(b"\x11")
        c.wait_end()
    results[f"ESC to the screen's answer, TERM={term}"] = median_ms(times)

# The bytes of the first frame, and of DOWN ARROW once the first file's
# taglines are shown, in each colour mode.
sizes = {}
for colours in ("ansi", "256", "pc"):
    c = Child([], fresh_dir(), colours=colours)
    c.wait_for(frame_complete)
    frame = len(c.out)
    c.send(b"\r")
    c.wait_for(lambda out: b"There are 10 kinds" in out[frame:])
    time.sleep(0.1)
    c.read_some(0.05)
    mark = len(c.out)
    c.send(b"\x1b[B")
    time.sleep(0.1)
    while c.read_some(0.05):
        pass
    sizes[colours] = (frame, len(c.out) - mark)
    c.send(b"\x11")
    c.wait_end()

width = max(len(k) for k in results)
print(f"zph open/close in a {COLS}x{ROWS} pseudo-terminal, sample data, {runs} runs: median (fastest)")
for k, (median, fastest) in results.items():
    print(f"  {k:<{width}}  {median:8.2f} ms ({fastest:.2f})")
print(f"  {'first frame size':<{width}}  {frame_bytes:8d} bytes")
for colours, (frame, down) in sizes.items():
    print(f"  {'ZPH_COLORS=' + colours + ': first frame, DOWN ARROW':<{width}}  {frame:8d} bytes, {down} bytes")
ratio = results['start to first full frame'][0] / results['zph R, start to end'][0]
print(f"  first frame / zph R (medians): {ratio:.2f}")
PY
