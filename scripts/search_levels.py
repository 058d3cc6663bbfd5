#!/usr/bin/env python3
"""Chooses each level's countdown, count to win and AI seeker's detection shape against every
balance target at once (docs/balance.md), from matches played by quorbel-balance.

It plays every level once per countdown and detection shape on the grids below (`idle` and
`watch` in Hide) and once per countdown in Seek (`idle`, `read`, `nearest`; the AI seeker does
not play there), then picks for each level the one choice whose figures miss the targets least:
Hide `idle` at most 40% (and as low as it goes, for the mean of 25%), `watch` and `read` in their
bands and near the wave curve (so that each wave's hard level is followed by its breather), a
quarter or more of both bots' wins tense, Seek `idle` never winning, `nearest` winning nine in
ten, the median match 30 to 75 s (levels 1 to 3: both bots at 95% and more, within 40 s). The
count to win is read off the Seek matches for each countdown, since a Seek match runs to its
time-out whatever the count. Matches are the balance tool's own (seeds 1 to --seeds), so the same
levels, grids and seeds give the same choice. The choices are written to the tuning file that
scripts/make_levels.py reads; the target points and the crowd's starts stay as that file and the
recipes give them (scripts/place_crowd.py places the crowd).

    scripts/search_levels.py --balance build/release/quorbel-balance [--seeds 16] [--jobs 5]
                             [--levels 1-30] [--work build/search] [--base DIR] [--dry-run]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402
from tune_levels import target  # noqa: E402   the wave curve

# The countdowns tried (the shipped levels' limits are 30 to 60 s) and the AI seeker's detection
# shapes: from a small sphere that lets a hider pass close by, to a wide gaze that sees a still
# one from afar. Levels 1 to 3 try only the short countdowns: their matches last 40 s at most.
COUNTDOWNS = [40, 50, 60]
FIRST_COUNTDOWNS = [30, 35]
SHAPES = [
    {"reach": 1.0, "gazeLength": 0.0, "gazeHalfAngle": 30.0},
    {"reach": 1.25, "gazeLength": 0.0, "gazeHalfAngle": 30.0},
    {"reach": 1.5, "gazeLength": 0.0, "gazeHalfAngle": 30.0},
    {"reach": 1.25, "gazeLength": 2.5, "gazeHalfAngle": 35.0},
    {"reach": 1.5, "gazeLength": 3.0, "gazeHalfAngle": 40.0},
]


def levels_arg(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def play(balance, levels_dir, levels, seeds, jobs, functions, strategies, out):
    """Plays the levels in levels_dir (cached: an existing result is read back)."""
    result = os.path.join(out, "balance.json")
    if not os.path.exists(result):
        data = os.path.dirname(levels_dir)
        subprocess.run([balance, "--data", data, "--seeds", str(seeds), "--jobs", str(jobs), "--out", out,
                        "--levels", ",".join(map(str, levels)), "--functions", functions,
                        "--strategies", strategies], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    return json.load(open(result))["matches"]


def variant(base_dir, work, name, levels, countdown, shape):
    """The levels with every one's countdown (and AI seeker's shape, when given) set as asked."""
    d = os.path.join(work, name, "data", "levels")
    os.makedirs(d, exist_ok=True)
    for f in os.listdir(base_dir):
        level = json.load(open(os.path.join(base_dir, f)))
        n = int(f[len("Level"):-len(".json")])
        if n in levels:
            level["properties"]["TotalTime"] = countdown
            if shape is not None:
                level["aiSeekerDetection"] = shape
        with open(os.path.join(d, f), "w") as out:
            json.dump(level, out)
    return d


def group(matches):
    by = {}
    for m in matches:
        if not m.get("error"):
            by.setdefault((m["level"], m["function"], m["strategy"]), []).append(m)
    return by


def median(xs):
    return statistics.median(xs) if xs else 0.0


def hide_figures(ms_idle, ms_watch):
    wins = [m for m in ms_watch if m["won"]]
    return {
        "idle": sum(m["won"] for m in ms_idle) / max(1, len(ms_idle)),
        "watch": len(wins) / max(1, len(ms_watch)),
        "watchTense": sum(0 <= m["closestSeeker"] <= 3.0 for m in wins) / max(1, len(wins)),
        "watchMedian": median([m["length"] for m in ms_watch]),
    }


def seek_figures(total, w, read, idle, nearest):
    won = lambda m: m["catches"] >= w or m["catches"] >= total
    wins = [m for m in read if won(m)]
    late = [m for m in wins if len(m.get("catchLeft", [])) >= w and 0 <= m["catchLeft"][w - 1] <= 10]
    return {
        "WinningCatches": w,
        "read": len(wins) / max(1, len(read)),
        "readTense": len(late) / max(1, len(wins)),
        "readMedian": median([m["length"] for m in read]),
        "seekIdle": sum(won(m) for m in idle) / max(1, len(idle)),
        "nearest": sum(won(m) for m in nearest) / max(1, len(nearest)),
    }


def outside(x, low, high):
    return max(0.0, low - x) + max(0.0, x - high)


# What the search aims at: a little inside every target, since the figures it chooses by come
# from fewer seeds than the sweep that holds the levels to them.
AIM = {"idle": 0.33, "watch": (0.60, 0.80), "read": (0.55, 0.80), "tense": 0.30, "nearest": 0.95, "first": 0.97}


def miss(n, f):
    """How far a level's figures lie from what the search aims at: 0 when every aim is met."""
    if n <= 3:
        return (4 * max(0.0, AIM["first"] - f["watch"]) + 4 * max(0.0, AIM["first"] - f["read"]) +
                0.2 * max(0.0, max(f["watchMedian"], f["readMedian"]) - 40) + 5 * f["seekIdle"] +
                0.5 * f["idle"])
    want = target(n)
    return (3 * max(0.0, f["idle"] - AIM["idle"]) + 0.8 * f["idle"] +
            4 * outside(f["watch"], *AIM["watch"]) + abs(f["watch"] - want) +
            4 * outside(f["read"], *AIM["read"]) + abs(f["read"] - want) +
            2 * max(0.0, AIM["tense"] - f["watchTense"]) + 2 * max(0.0, AIM["tense"] - f["readTense"]) +
            10 * f["seekIdle"] + 5 * max(0.0, AIM["nearest"] - f["nearest"]) +
            0.1 * (outside(f["watchMedian"], 30, 75) + outside(f["readMedian"], 30, 75)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--balance", required=True)
    ap.add_argument("--seeds", type=int, default=16)
    ap.add_argument("--jobs", type=int, default=min(5, os.cpu_count() or 1))
    ap.add_argument("--levels", type=levels_arg, default=list(range(1, 31)))
    ap.add_argument("--tuning", default=os.path.join(HERE, "..", "data", "level_tuning.json"))
    ap.add_argument("--work", default=None, help="where the matches are kept (and read back on a second run)")
    ap.add_argument("--countdowns", type=lambda t: [int(x) for x in t.split(",")], default=COUNTDOWNS,
                    help="the countdowns tried on levels 4 to 30, seconds")
    ap.add_argument("--base", default=None, help="a folder of level files to start from instead of make_levels.py's")
    ap.add_argument("--dry-run", action="store_true", help="print the choices, write nothing")
    a = ap.parse_args()
    tuning = json.load(open(a.tuning)) if os.path.exists(a.tuning) else {}
    work = a.work or tempfile.mkdtemp(prefix="quorbel-search-")
    base = a.base or os.path.join(work, "base", "levels")
    if not a.base:
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--out", base, "--tuning", a.tuning],
                       check=True)

    countdowns = sorted(set(a.countdowns + FIRST_COUNTDOWNS))
    hide, seek = {}, {}
    for t in countdowns:
        # Level 1's countdown is 35 s or more: the first match a player sees opens on it.
        levels = [n for n in a.levels if (t in FIRST_COUNTDOWNS if n <= 3 else t in a.countdowns) and (n > 1 or t >= 35)]
        if not levels:
            continue
        for i, shape in enumerate(SHAPES):
            d = variant(base, work, f"hide-{t}-{i}", levels, t, shape)
            ms = group(play(a.balance, d, levels, a.seeds, a.jobs, "Hide", "idle,watch", os.path.join(work, f"hide-{t}-{i}", "out")))
            for n in levels:
                hide[(n, t, i)] = hide_figures(ms.get((n, "Hide", "idle"), []), ms.get((n, "Hide", "watch"), []))
            print(f"played Hide at {t} s, shape {i}", flush=True)
        d = variant(base, work, f"seek-{t}", levels, t, None)
        ms = group(play(a.balance, d, levels, a.seeds, a.jobs, "Seek", "idle,read,nearest", os.path.join(work, f"seek-{t}", "out")))
        for n in levels:
            seek[(n, t)] = [ms.get((n, "Seek", s), []) for s in ("read", "idle", "nearest")]
        print(f"played Seek at {t} s", flush=True)

    chosen = {}
    for n in a.levels:
        total = json.load(open(os.path.join(base, f"Level{n}.json")))["properties"]["TotalCatches"]
        best = None
        for (m, t, i), hf in sorted(hide.items()):
            if m != n:
                continue
            for w in range(total - 1, 0, -1):   # of equals, the larger count: more to do, more tense
                f = dict(hf, **seek_figures(total, w, *seek[(n, t)]))
                score = miss(n, f)
                if best is None or score < best[0] - 1e-9:
                    best = (score, t, i, f)
        score, t, i, f = best
        chosen[n] = (t, i, f)
        print(f"level {n:2d}: {t} s, shape {i}, to win {f['WinningCatches']:2d}: idle {f['idle']:4.0%} "
              f"watch {f['watch']:4.0%} (tense {f['watchTense']:4.0%}) read {f['read']:4.0%} "
              f"(tense {f['readTense']:4.0%}) seek idle {f['seekIdle']:3.0%} nearest {f['nearest']:4.0%} "
              f"medians {f['watchMedian']:3.0f}/{f['readMedian']:3.0f} s  miss {score:.2f}")
    rest = [chosen[n][2] for n in chosen if n >= 4]
    if rest:
        print(f"Hide idle mean {statistics.mean(f['idle'] for f in rest):.0%}")
    if a.dry_run:
        return
    for n, (t, i, f) in chosen.items():
        entry = tuning.setdefault(str(n), {})
        entry.update({"TotalTime": t, "WinningCatches": f["WinningCatches"], "aiSeekerDetection": SHAPES[i]})
    make_levels.write_tuning(a.tuning, tuning)


if __name__ == "__main__":
    main()
