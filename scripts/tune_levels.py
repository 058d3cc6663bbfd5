#!/usr/bin/env python3
"""Tunes the shipped levels' numbers with the balance tool, a few rounds at a time.

Each round writes the levels (scripts/make_levels.py), plays them with quorbel-balance's `idle`,
`watch`, `read` and `nearest` and moves each level's TotalTime one step and its WinningCatches
to the count its measured finds call for, toward the targets in docs/balance.md and the wave
curve below; the numbers found are kept in data/level_tuning.json, which make_levels.py reads.

    scripts/tune_levels.py --balance build/release/quorbel-balance [--rounds 3] [--seeds 10]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402


def table(path):
    rows = {}
    for r in json.load(open(path))["rows"]:
        rows.setdefault(r["level"], {})[r["function"] + "/" + r["strategy"]] = r
    return rows


KEYS = ["Hide/idle", "Hide/watch", "Seek/idle", "Seek/read", "Seek/nearest"]

# Within a wave of seven levels (4-10, 11-17, 18-24, 25-30) the skilled bots' win rate falls to
# the fourth level, the hard one, and the fifth is a breather well above it; each wave a little
# harder than the one before.
WAVE = [0.80, 0.73, 0.66, 0.58, 0.80, 0.73, 0.67]


def target(n):
    return WAVE[(n - 4) % 7] - 0.01 * ((n - 4) // 7)


def show(rows):
    print("lvl " + " ".join(f"{k:>13}" for k in KEYS))
    for n in sorted(rows):
        print(f"{n:3d} " + " ".join(f"{rows[n][k]['winRate'] * 100:5.0f}% {rows[n][k]['medianLength']:5.1f}s"
                                     for k in KEYS if k in rows[n]))


def played(matches, n, function, strategy):
    return [m for m in matches if m["level"] == n and m["function"] == function and m["strategy"] == strategy]


def seek_count(n, numbers, matches, want, tension_wanted=0.25):
    """The count to win that gives `read` the win rate nearest `want`, with a quarter of its wins
    or more reached in the last 10 s, that the big enemy alone never reaches and that nine
    nearest-walkers in ten do; None when no count does."""
    total = numbers["TotalCatches"]
    read = played(matches, n, "Seek", "read")
    idle = played(matches, n, "Seek", "idle")
    nearest = played(matches, n, "Seek", "nearest")
    wins = lambda ms, w: [m for m in ms if m["catches"] >= w or m["catches"] >= total]
    share = lambda ms, w: len(wins(ms, w)) / max(1, len(ms))
    best = None
    for w in range(1, total):
        if idle and share(idle, w) > 0:
            continue
        if nearest and share(nearest, w) < 0.9:
            continue
        won = wins(read, w)
        late = [m for m in won if len(m.get("catchLeft", [])) >= w and 0 <= m["catchLeft"][w - 1] <= 10]
        tension = len(late) / max(1, len(won))
        score = abs(share(read, w) - want) + max(0.0, tension_wanted - tension)
        if best is None or score <= best[0]:
            best = (score, w)
    return best[1] if best else None


# The shipped levels' own limits (tests/content): a countdown of 30 to 60 s, and a Seek match
# that can be won at time-out short of the whole total.
def step(n, rows, numbers, matches):
    r = rows[n]
    t = numbers
    win = lambda k: r[k]["winRate"] if k in r else 0.0
    if n <= 3:
        if win("Hide/watch") < 0.95:
            # Level 1's countdown starts at 35 or more: the first match a player sees opens on it.
            t["TotalTime"] = max(35 if n == 1 else 30, t["TotalTime"] - 5)
        w = seek_count(n, t, matches, 1.0, tension_wanted=0.0)
        if w:
            t["WinningCatches"] = w
        return
    want = target(n)
    if win("Hide/idle") > 0.4 or win("Hide/watch") > want + 0.07:
        t["TotalTime"] = min(60, t["TotalTime"] + 5)
    elif win("Hide/watch") < want - 0.07:
        t["TotalTime"] = max(30, t["TotalTime"] - 5)
    w = seek_count(n, t, matches, want)
    if w:
        t["WinningCatches"] = w


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--balance", required=True)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--tuning", default=os.path.join(HERE, "..", "data", "level_tuning.json"))
    a = ap.parse_args()
    tuning = json.load(open(a.tuning)) if os.path.exists(a.tuning) else {}
    work = tempfile.mkdtemp(prefix="quorbel-tune-")
    for round_ in range(a.rounds):
        levels = os.path.join(work, "levels")
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--out", levels,
                        "--tuning", a.tuning], check=True)
        out = os.path.join(work, "out")
        subprocess.run([a.balance, "--data", work, "--seeds", str(a.seeds), "--jobs", str(a.jobs), "--out", out,
                        "--strategies", "idle,watch,read,nearest"], check=True, stdout=subprocess.DEVNULL)
        rows = table(os.path.join(out, "balance.json"))
        print(f"round {round_ + 1}")
        show(rows)
        for n in rows:
            level = json.load(open(os.path.join(levels, f"Level{n}.json")))
            numbers = {k: level["properties"][k] for k in ("TotalTime", "TotalCatches", "WinningCatches")}
            step(n, rows, numbers, json.load(open(os.path.join(out, "balance.json")))["matches"])
            tuning.setdefault(str(n), {}).update(numbers)
        make_levels.write_tuning(a.tuning, tuning)


if __name__ == "__main__":
    main()
