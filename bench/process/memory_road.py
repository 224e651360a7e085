#!/usr/bin/env python3
"""Memory over guest challenge games in one process, headless, beside the start menu alone.

The road: the start menu, guest play, the school, challenge mode, tollgate 1-1, five answers, the
result, back to the map and the hub, repeated GAMES times. The game's resident memory is read at
every result screen; the report gives the peak (VmHWM) of the whole road and of a run that only
shows the start menu, the growth a game after the first, and how much of the peak is the GL
driver's own libraries (llvmpipe on a machine without a GPU; the driver's texture copies are in
the heap and counted with the rest).

usage: bench/process/memory_road.py BUILD_DIR [GAMES]      (standard library only)
"""
import os
import subprocess
import sys
import tempfile
import time

# Frames at 60 a second, taps in design points with y up (the host's script format).
FIRST_HUB = 240
CYCLE = 1760
STEPS = [(0, "tap 200 340"),      # the school
         (180, "tap 500 450"),    # challenge mode
         (340, "tap 80 390"),     # tollgate 1-1
         (480, "tap 300 260"), (620, "tap 300 260"), (760, "tap 300 260"),
         (900, "tap 300 260"), (1040, "tap 300 260"),  # five answers
         (1360, "tap 590 70"),    # back to the map
         (1520, "tap 55 585")]    # back to the hub


def road(games):
    lines = ["60 tap 330 200"]  # guest play
    for g in range(games):
        base = FIRST_HUB + g * CYCLE
        lines += ["%d %s" % (base + at, what) for at, what in STEPS]
    return "\n".join(lines) + "\n", FIRST_HUB + games * CYCLE + 120


def status(pid):
    out = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    out[key] = int(value.split()[0]) / 1024.0
    except OSError:
        pass
    return out


def driver_share(pid):
    """Resident MB of the mappings of the GL driver's own files (Mesa, gallium, LLVM)."""
    total, current = 0, False
    try:
        with open("/proc/%d/smaps" % pid) as f:
            for line in f:
                first = line.split()[0] if line.split() else ""
                if "-" in first and not first.endswith(":"):
                    path = line.split()[-1] if len(line.split()) >= 6 else ""
                    current = any(k in path for k in ("dri", "gallium", "LLVM", "libGL", "libEGL", "glapi"))
                elif current and first == "Rss:":
                    total += int(line.split()[1])
    except OSError:
        pass
    return total / 1024.0


def run(build, script, frames, watch):
    host = os.path.join(build, "host", "quizgame")
    with tempfile.TemporaryDirectory(prefix="qg_memory_%d_" % os.getpid()) as tmp:
        path = os.path.join(tmp, "road.txt")
        with open(path, "w") as f:
            f.write(script)
        log = os.path.join(tmp, "log.txt")
        env = dict(os.environ, QG_LOG_DEBUG="1", SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        p = subprocess.Popen([host, "--headless", "--assets", build, "--writable", os.path.join(tmp, "w"),
                              "--script", path, "--frames", str(frames), "--log", log, "--seed", "7"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        games, seen, last, driver = [], 0, {}, 0.0
        while p.poll() is None:
            time.sleep(0.05)
            st = status(p.pid)
            if st:
                last = st
            if not watch:
                continue
            try:
                with open(log, errors="replace") as f:
                    done = sum(1 for line in f if "BalanceScene:" in line)
            except OSError:
                done = 0
            if done > seen and st:
                seen = done
                games.append(st["VmRSS"])
                driver = max(driver, driver_share(p.pid))
        return p.returncode, last.get("VmHWM", 0.0), games, driver


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    rc, menu_peak, _, _ = run(build, "", 60, False)
    script, frames = road(count)
    rc2, peak, games, driver = run(build, script, frames, True)
    print("start menu alone: peak %.1f MB (exit %d)" % (menu_peak, rc))
    print("%d guest challenge games: peak %.1f MB (exit %d), %d results seen" % (count, peak, rc2, len(games)))
    for i, rss in enumerate(games, 1):
        print("  game %2d: %.1f MB" % (i, rss))
    if len(games) >= 3:
        # Least squares over the games after the first.
        xs = list(range(2, len(games) + 1))
        ys = games[1:]
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        print("growth a game after the first: %.3f MB" % slope)
    print("GL driver's own libraries resident: %.1f MB" % driver)


if __name__ == "__main__":
    main()
