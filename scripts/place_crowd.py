#!/usr/bin/env python3
"""Picks where each level's crowd starts: on the ground the AI seeker's patrol covers most.

In Hide the player's character takes the place of a random crowd member; a hider who never
moves is then found only if the AI seeker walks by that spot. This script watches the AI seeker
patrol every level (quorbel-sim, the hider moved off the map so that it walks the whole
countdown), over seeds of its own (not the balance tool's 1 to 20), counts for every spot of
open ground in how many patrols the seeker came within catching reach of it before the
countdown ran out, and puts the crowd on the best-covered spots, apart from one another. The
starts go into data/level_tuning.json ("crowd"), which make_levels.py applies last, so that
nothing else in the level moves.

    scripts/place_crowd.py --sim build/release/quorbel-sim [--levels 4-30] [--patrols 40] [--jobs 5]
                           [--paths FILE]
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_levels  # noqa: E402

REACH = 1.7    # centre to centre: the AI seeker's trigger sphere (1.5) and a body (0.4), less a margin
CELL = 0.5     # spots tried, world units apart
APART = 1.8    # least distance between two crowd starts
FIRST_SEED = 1001
RELEASE = 5.5  # game time at which the AI seeker sets out (the press comes at 1 s, the release 5 s later)


def patrol(job):
    """The AI seeker's positions over one Hide match: [(time, x, z)]."""
    sim, data, level, seed, total_time = job
    lines = [f"set-int LevelNumber {level}", "screen 1080 1920", "boot", "frames 60", "press Hide", "frames 1",
             "place controlled 300 300"]
    for _ in range(int((total_time + 1) * 5)):
        lines += ["frames 12", "dump"]
    out = subprocess.run([sim, "--seed", str(seed), "--data", data, "-"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    path = []
    for line in out.splitlines():
        d = json.loads(line)
        p = d["characters"]["autoplayer"]["position"]
        path.append((d["time"], p[0], p[2]))
    return level, path


def coverage(paths, total_time, w, d):
    """Share of the patrols that came within REACH of each cell before the countdown ran out."""
    nx, nz = int(w / CELL) + 1, int(d / CELL) + 1
    counts = [0] * (nx * nz)
    r = int(REACH / CELL) + 1
    for path in paths:
        pts = [(x, z) for t, x, z in path if RELEASE <= t <= 1.0 + total_time]
        dense = []
        for a, b in zip(pts, pts[1:]):
            n = max(1, int(math.dist(a, b) / 0.3))
            dense += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n)]
        dense += pts[-1:]
        hit = set()
        for x, z in dense:
            ix, iz = round((x + w / 2) / CELL), round((z + d / 2) / CELL)
            for jx in range(max(0, ix - r), min(nx, ix + r + 1)):
                for jz in range(max(0, iz - r), min(nz, iz + r + 1)):
                    if (jx * CELL - w / 2 - x) ** 2 + (jz * CELL - d / 2 - z) ** 2 < REACH * REACH:
                        hit.add(jz * nx + jx)
        for c in hit:
            counts[c] += 1
    return nx, nz, [c / max(1, len(paths)) for c in counts]


def best_spots(lv, nx, nz, cover):
    cells = []
    for ix in range(nx):
        for iz in range(nz):
            p = [round(ix * CELL - lv.w / 2, 2), round(iz * CELL - lv.d / 2, 2)]
            if lv.crowd_start_ok(p):
                cells.append((-cover[iz * nx + ix], p))
    cells.sort()
    chosen = []
    for _, p in cells:
        if all(math.dist(p, q) >= APART for q in chosen):
            chosen.append(p)
            if len(chosen) == len(lv.agents):
                break
    if len(chosen) < len(lv.agents):
        raise RuntimeError(f"level {lv.number}: room for {len(chosen)} crowd starts, {len(lv.agents)} needed")
    cells_cover = {tuple(p): -c for c, p in cells}
    return chosen, sum(cells_cover[tuple(p)] for p in chosen) / len(chosen)


def levels_arg(text):
    if "-" in text:
        a, b = text.split("-")
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", required=True)
    ap.add_argument("--levels", type=levels_arg, default=list(range(4, 31)))
    ap.add_argument("--patrols", type=int, default=40)
    ap.add_argument("--jobs", type=int, default=min(5, os.cpu_count() or 1))
    ap.add_argument("--tuning", default=os.path.join(HERE, "..", "data", "level_tuning.json"))
    ap.add_argument("--paths", help="a file of patrols watched before: read when it exists, else written")
    a = ap.parse_args()
    tuning = json.load(open(a.tuning)) if os.path.exists(a.tuning) else {}
    # The patrols are watched on the levels as their recipes place the crowd (its starts barely
    # change where the seeker walks: it picks its points at random, whoever stands where).
    bare = {k: {f: v for f, v in t.items() if f != "crowd" or int(k) not in a.levels} for k, t in tuning.items()}
    scratch = tempfile.TemporaryDirectory(prefix="quorbel-crowd-")
    data = scratch.name
    bare_file = os.path.join(data, "tuning.json")
    make_levels.write_tuning(bare_file, bare)
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--out", os.path.join(data, "levels"),
                    "--tuning", bare_file], check=True)
    built = {n: make_levels.build(n, bare) for n in a.levels}
    jobs = [(a.sim, data, n, FIRST_SEED + s, built[n].props["TotalTime"]) for n in a.levels for s in range(a.patrols)]
    if a.paths and os.path.exists(a.paths):
        results = [tuple(r) for r in json.load(open(a.paths))]
    else:
        with Pool(a.jobs) as pool:
            results = pool.map(patrol, jobs)
        if a.paths:
            json.dump(results, open(a.paths, "w"))
    for n in a.levels:
        lv = built[n]
        nx, nz, cover = coverage([p for level, p in results if level == n], lv.props["TotalTime"], lv.w, lv.d)
        old = sum(cover[round((ag["position"][1] + lv.d / 2) / CELL) * nx + round((ag["position"][0] + lv.w / 2) / CELL)]
                  for ag in lv.agents) / len(lv.agents)
        spots, new = best_spots(lv, nx, nz, cover)
        print(f"level {n}: a hider who never moves is passed by the seeker in {old * 100:.0f}% of patrols, "
              f"{new * 100:.0f}% from the new starts")
        tuning.setdefault(str(n), {})["crowd"] = spots
    make_levels.write_tuning(a.tuning, tuning)


if __name__ == "__main__":
    main()
