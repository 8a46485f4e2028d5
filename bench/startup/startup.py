#!/usr/bin/env python3
"""Start-up of the calendar against a bare Qt window, side by side.

Each start is a fresh process on a fresh Xvfb (same screen size) with a tray host.
Both programs write the moments of their first map and first finished paint into the
file named by VOSTREL_FIRST_PAINT_MARK (monotonic clock, microseconds); this script
takes the moment just before it starts the process on the same clock. Five seconds
after the start it reads VmRSS (/proc/PID/status) and Pss (/proc/PID/smaps_rollup);
the CPU time of all its threads is read as soon as the paint is seen, beside the wall
time, since the machine may be shared.
The programs alternate, the first of each round changing every round; after one
uncounted warm-up start of each, the medians and the per-round ratios are printed.

A third program, the bare window with --content, draws what the calendar's month
draws (its picture, the weekday headers, a bold day caption in Chinese in each cell,
and for the crowded month two plan lines and a count under it) with nothing behind it:
the floor of the same pixels. It is printed beside the others,
so that the cost of the calendar's content and the cost of the rest are told apart.

Databases: an empty one, and one of 1,000,000 plans whose current month (the month
the calendar shows at start) holds 2,800 of them. Language: Simplified Chinese.

Usage: startup.py --program BIN/vostrel --bare BIN/startup_bare_window
                  --make-db BIN/make_plan_db [--rounds N] [--cache DIR] [--only empty|1m]
"""

import argparse
import datetime
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN = "1280x800x24"
SETTLE_SECONDS = 5.0


def fail(message):
    print("startup: " + message, file=sys.stderr)
    sys.exit(1)


def cpu_ms(pid):
    """CPU time the process's threads have run so far, in ms (scheduler statistics)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError, ValueError):
            pass
    return total / 1e6


def memory_kb(pid):
    """VmRSS and Pss of a running process, in KiB."""
    rss = pss = -1
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                pss = int(line.split()[1])
    return rss, pss


class Display:
    """A private X server with a tray host, for one start."""

    def __init__(self, work):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.close()
            fail("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        env = dict(os.environ, DISPLAY=self.name)
        self.tray = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
             "--height", "24", "--SetDockType", "false"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The tray is ready once its window exists.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--class", "trayer"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if found.stdout.strip():
                break
            time.sleep(0.05)
        else:
            self.close()
            fail("trayer did not start")
        time.sleep(0.2)

    def close(self):
        for p in (getattr(self, "tray", None), self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


def one_start(command, env, work):
    """Starts one program on a fresh display; returns (map ms, paint ms, rss KiB, pss KiB,
    CPU ms of all its threads when the paint was seen)."""
    display = Display(work)
    mark = os.path.join(work, "first-paint.txt")
    if os.path.exists(mark):
        os.remove(mark)
    env = dict(env, DISPLAY=display.name, VOSTREL_FIRST_PAINT_MARK=mark)
    log = open(os.path.join(work, "program.log"), "ab")
    try:
        launched = time.monotonic_ns() // 1000
        proc = subprocess.Popen(command, env=env, cwd=work, stdout=log, stderr=log)
        marks = {}
        cpu = 0.0
        while time.monotonic_ns() // 1000 - launched < SETTLE_SECONDS * 1e6:
            if proc.poll() is not None:
                fail(f"{command[0]} ended early (status {proc.returncode}); see {log.name}")
            if not marks.get("paint") and os.path.exists(mark):
                with open(mark) as f:
                    for line in f:
                        key, value = line.split()
                        marks[key] = int(value)
                if marks.get("paint"):
                    cpu = cpu_ms(proc.pid)
            # Polled often until the paint, so that the CPU time read then is close to it.
            time.sleep(0.005 if not marks.get("paint") else 0.05)
        if "paint" not in marks:
            fail(f"{command[0]} did not paint within {SETTLE_SECONDS} s")
        rss, pss = memory_kb(proc.pid)
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return ((marks["map"] - launched) / 1000.0, (marks["paint"] - launched) / 1000.0, rss, pss, cpu)
    finally:
        log.close()
        display.close()


def private_env(work):
    home = os.path.join(work, "home")
    env = dict(os.environ)
    for k in ("WAYLAND_DISPLAY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
        env.pop(k, None)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_RUNTIME_DIR=os.path.join(work, "run"),
               VOSTREL_SETTINGS=os.path.join(home, ".config/vostrel/vostrel.ini"),
               QT_QPA_PLATFORM="xcb", LANG="zh_CN.UTF-8", LANGUAGE="zh_CN")
    env.pop("LC_ALL", None)
    for d in (env["XDG_CONFIG_HOME"] + "/vostrel", env["XDG_DATA_HOME"], env["XDG_CACHE_HOME"],
              env["XDG_RUNTIME_DIR"]):
        os.makedirs(d, exist_ok=True)
    os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
    return env


def prepare_program(work, program, database):
    """The calendar in a folder of its own, as installed: dbset.ini, the database, the
    picture and the modules loaded on first use (vostrel-*.so)."""
    folder = os.path.join(work, "exe")
    os.makedirs(folder, exist_ok=True)
    shutil.copy2(program, folder)
    here = os.path.dirname(program)
    for name in os.listdir(here):
        if name == "girl.JPG" or (name.startswith("vostrel-") and name.endswith(".so")):
            shutil.copy2(os.path.join(here, name), folder)
    target = os.path.join(folder, "plans.db")
    if os.path.lexists(target):
        os.remove(target)
    os.symlink(os.path.abspath(database), target)
    with open(os.path.join(folder, "dbset.ini"), "w") as f:
        f.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=10000\n[Access]\nFileName=plans.db\n")
    env = private_env(work)
    with open(env["VOSTREL_SETTINGS"], "w") as f:
        f.write("[Software\\vostrel]\nWidth=736\nHeight=580\nUnShow=0\n")
    return [os.path.join(folder, os.path.basename(program))], env


def make_database(make_db, cache, plans, month_plans):
    today = datetime.date.today()
    path = os.path.join(cache, f"startup-{plans}-{month_plans}-{today.year}-{today.month:02d}.db")
    if not os.path.exists(path):
        print(f"making {path} ...", flush=True)
        subprocess.run([make_db, path + ".part", str(plans), str(month_plans), str(today.year),
                        str(today.month)], check=True, stdout=subprocess.DEVNULL)
        os.replace(path + ".part", path)
    return path


def median(values):
    return statistics.median(values)


def run_case(title, bare, program, database, rounds, entries=0):
    with tempfile.TemporaryDirectory(prefix="vostrel-startup-") as work:
        bare_work = os.path.join(work, "bare")
        prog_work = os.path.join(work, "program")
        os.makedirs(bare_work)
        os.makedirs(prog_work)
        prog_cmd, prog_env = prepare_program(prog_work, program, database)
        picture = os.path.join(os.path.dirname(prog_cmd[0]), "girl.JPG")
        starts = {"bare": ([bare], private_env(bare_work), bare_work),
                  "program": (prog_cmd, prog_env, prog_work)}
        if os.path.exists(picture):
            content_work = os.path.join(work, "content")
            os.makedirs(content_work)
            starts["content"] = ([bare, "--content", picture, "--entries", str(entries)], private_env(content_work),
                                 content_work)
        names = list(starts)
        runs = {who: [] for who in names}
        # One uncounted start of each: caches of the file system and of fontconfig.
        for who in names:
            one_start(*starts[who])
        for r in range(rounds):
            order = names[r % len(names):] + names[:r % len(names)]
            for who in order:
                runs[who].append(one_start(*starts[who]))

    print(f"\n{title}: {rounds} rounds, medians (machine shared with other work; read the ratios)")
    print(f"  {'':8} {'map ms':>8} {'paint ms':>9} {'RSS MiB':>8} {'PSS MiB':>8} {'CPU ms':>8}")
    med = {}
    for who in runs:
        cols = list(zip(*runs[who]))
        med[who] = [median(c) for c in cols]
        m = med[who]
        print(f"  {who:8} {m[0]:8.1f} {m[1]:9.1f} {m[2] / 1024:8.1f} {m[3] / 1024:8.1f} {m[4]:8.1f}")
    ratios = [med["program"][i] / med["bare"][i] for i in range(5)]
    print(f"  {'ratio':8} {ratios[0]:8.2f} {ratios[1]:9.2f} {ratios[2]:8.2f} {ratios[3]:8.2f} {ratios[4]:8.2f}"
          "   (program / bare, of the medians)")
    if "content" in med:
        c = [med["content"][i] / med["bare"][i] for i in range(5)]
        print(f"  {'content':8} {c[0]:8.2f} {c[1]:9.2f} {c[2]:8.2f} {c[3]:8.2f} {c[4]:8.2f}"
              "   (content floor / bare: what drawing the month's pixels costs)")
        c = [med["program"][i] / med["content"][i] for i in range(5)]
        print(f"  {'beyond':8} {c[0]:8.2f} {c[1]:9.2f} {c[2]:8.2f} {c[3]:8.2f} {c[4]:8.2f}"
              "   (program / content floor)")
    print("  per round, program / bare:  paint  RSS  PSS  CPU")
    per_round = []
    for r, (b, p) in enumerate(zip(runs["bare"], runs["program"]), 1):
        rr = (p[1] / b[1], p[2] / b[2], p[3] / b[3], p[4] / b[4])
        per_round.append(rr)
        print(f"    round {r}: {rr[0]:5.2f} {rr[1]:5.2f} {rr[2]:5.2f} {rr[3]:5.2f}"
              f"   ({p[1]:.0f} / {b[1]:.0f} ms, {p[2] / 1024:.1f} / {b[2] / 1024:.1f} MiB RSS,"
              f" {p[3] / 1024:.1f} / {b[3] / 1024:.1f} MiB PSS, {p[4]:.0f} / {b[4]:.0f} CPU ms)")
    cols = list(zip(*per_round))
    print(f"  median of the per-round ratios: paint {median(cols[0]):.2f}, RSS {median(cols[1]):.2f},"
          f" PSS {median(cols[2]):.2f}, CPU {median(cols[3]):.2f}")
    try:
        print(f"  load average at the end: {' '.join(open('/proc/loadavg').read().split()[:3])}")
    except OSError:
        pass
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--make-db", required=True)
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("STARTUP_ROUNDS", "7")))
    parser.add_argument("--cache", default=None, help="folder that keeps the generated databases")
    parser.add_argument("--only", choices=["empty", "1m"], default=None)
    args = parser.parse_args()
    args.program, args.bare, args.make_db = (os.path.abspath(p) for p in (args.program, args.bare, args.make_db))
    for tool in ("Xvfb", "trayer", "xdotool"):
        if not shutil.which(tool):
            fail(f"{tool} is not installed (scripts/install-deps.sh test)")
    cache = args.cache or os.path.dirname(os.path.abspath(args.make_db))
    os.makedirs(cache, exist_ok=True)
    if args.only in (None, "empty"):
        empty = make_database(args.make_db, cache, 0, 0)
        run_case("Empty database", args.bare, args.program, empty, args.rounds)
    if args.only in (None, "1m"):
        big = make_database(args.make_db, cache, 1000000, 2800)
        # A cell of that month shows two of its plans and the count of the others.
        run_case("1,000,000 plans, 2,800 in the shown month", args.bare, args.program, big, args.rounds, entries=2)


if __name__ == "__main__":
    main()
