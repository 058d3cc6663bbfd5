#!/usr/bin/env python3
"""Tunes the shipped levels' numbers with the balance tool, a few rounds at a time.

Each round writes the levels (scripts/make_levels.py), plays them with quorbel-balance and moves
each level's TotalTime and WinningCatches one step toward the targets in docs/balance.md; the
numbers found are kept in scripts/level_tuning.json, which make_levels.py reads.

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


def show(rows):
    keys = ["Hide/idle", "Hide/flee", "Hide/crowd", "Seek/idle", "Seek/route", "Seek/nearest"]
    print("lvl " + " ".join(f"{k:>13}" for k in keys))
    for n in sorted(rows):
        print(f"{n:3d} " + " ".join(f"{rows[n][k]['winRate'] * 100:5.0f}% {rows[n][k]['medianLength']:5.1f}s"
                                     for k in keys if k in rows[n]))


def catches(matches, n, function, strategy):
    return sorted(m["catches"] for m in matches
                  if m["level"] == n and m["function"] == function and m["strategy"] == strategy)


def quantile(values, q):
    return values[min(len(values) - 1, int(q * len(values)))] if values else 0


def step(n, rows, numbers, matches):
    r = rows[n]
    t = numbers
    win = lambda k: r[k]["winRate"]
    if n <= 3:
        if win("Hide/flee") < 0.9:
            t["TotalTime"] = max(30, t["TotalTime"] - 5)
        if win("Seek/route") < 0.9:
            t["WinningCatches"] = max(1, t["WinningCatches"] - 1)
        return
    if win("Hide/idle") > 0.2 or win("Hide/flee") > 0.85:
        t["TotalTime"] = min(60, t["TotalTime"] + 5)
    elif win("Hide/flee") < 0.4:
        t["TotalTime"] = max(30, t["TotalTime"] - 5)
    # Seek: the least count to win at time-out. A route walker's finds do not depend on it, so
    # each candidate's win rate can be read off this round's matches: take the one nearest to
    # six route walkers in ten, that the big enemy alone never reaches and that nine
    # nearest-walkers in ten do.
    total = t["TotalCatches"]
    route = catches(matches, n, "Seek", "route")
    idle = catches(matches, n, "Seek", "idle")
    nearest = catches(matches, n, "Seek", "nearest")
    share = lambda finds, w: sum(1 for c in finds if c >= w or c >= total) / max(1, len(finds))
    best = None
    for w in range(1, total):
        if idle and share(idle, w) > 0:
            continue
        if nearest and share(nearest, w) < 0.9:
            continue
        score = abs(share(route, w) - 0.62)
        # Ties (a walker who finds everyone wins whatever the count) go to the larger count.
        if best is None or score <= best[0]:
            best = (score, w)
    if best:
        t["WinningCatches"] = best[1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--balance", required=True)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--tuning", default=os.path.join(HERE, "level_tuning.json"))
    a = ap.parse_args()
    tuning = json.load(open(a.tuning)) if os.path.exists(a.tuning) else {}
    work = tempfile.mkdtemp(prefix="quorbel-tune-")
    for round_ in range(a.rounds):
        levels = os.path.join(work, "levels")
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--out", levels,
                        "--tuning", a.tuning], check=True)
        out = os.path.join(work, "out")
        subprocess.run([a.balance, "--data", work, "--seeds", str(a.seeds), "--jobs", str(a.jobs), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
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
