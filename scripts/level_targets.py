#!/usr/bin/env python3
"""Reads a balance sweep (quorbel-balance's balance.json) and says, target by target, on which
levels the shipped set meets what docs/balance.md asks of it.

    scripts/level_targets.py build/balance/balance.json
"""
import json
import statistics
import sys


def rows_of(path):
    rows = {}
    for r in json.load(open(path))["rows"]:
        rows.setdefault(r["level"], {})[r["function"] + "/" + r["strategy"]] = r
    return rows


def skill(r):
    rates = [r[k]["winRate"] for k in ("Hide/watch", "Seek/read") if k in r]
    return sum(rates) / len(rates) if rates else None


def main():
    rows = rows_of(sys.argv[1])
    first = [n for n in sorted(rows) if n <= 3]
    rest = [n for n in sorted(rows) if n >= 4]
    rate = lambda n, k: rows[n][k]["winRate"] if k in rows[n] else None
    median = lambda n, k: rows[n][k]["medianLength"] if k in rows[n] else None
    tense = lambda n, k: rows[n][k]["tenseShare"] if k in rows[n] else None

    def report(name, levels, ok):
        met = [n for n in levels if ok(n)]
        missed = [n for n in levels if not ok(n)]
        print(f"{name}: {len(met)} of {len(levels)}" + (f" (not: {', '.join(map(str, missed))})" if missed else ""))

    report("1-3 watch >= 95%", first, lambda n: (rate(n, "Hide/watch") or 0) >= 0.95)
    report("1-3 read >= 95%", first, lambda n: (rate(n, "Seek/read") or 0) >= 0.95)
    report("1-3 median within 40 s (watch, read)", first,
           lambda n: max(median(n, "Hide/watch") or 99, median(n, "Seek/read") or 99) <= 40)
    report("watch 55-85%", rest, lambda n: 0.55 <= (rate(n, "Hide/watch") or 0) <= 0.85)
    report("read 50-85%", rest, lambda n: 0.50 <= (rate(n, "Seek/read") or 0) <= 0.85)
    idle = [rate(n, "Hide/idle") or 0 for n in rest]
    if idle:
        print(f"Hide idle mean {statistics.mean(idle) * 100:.0f}% (at most 25%), highest {max(idle) * 100:.0f}%")
    report("Hide idle at most 40%", rest, lambda n: (rate(n, "Hide/idle") or 0) <= 0.40)
    report("Seek idle never", rest, lambda n: (rate(n, "Seek/idle") or 0) == 0)
    report("tense watch wins >= 25%", rest, lambda n: (tense(n, "Hide/watch") or 0) >= 0.25)
    report("tense read wins >= 25%", rest, lambda n: (tense(n, "Seek/read") or 0) >= 0.25)
    for k in ("Hide/watch", "Seek/read"):
        rates = [rate(n, k) for n in rest if rate(n, k) is not None]
        shares = [tense(n, k) for n in rest if tense(n, k) is not None]
        if rates:
            print(f"{k} mean {statistics.mean(rates) * 100:.0f}%, tense share mean {statistics.mean(shares) * 100:.0f}%")
    report("nearest >= 90%", rest, lambda n: (rate(n, "Seek/nearest") or 0) >= 0.90)
    report("median 30-75 s (watch, read)", rest,
           lambda n: all(30 <= (median(n, k) or 0) <= 75 for k in ("Hide/watch", "Seek/read")))
    for first_, last in ((4, 10), (11, 17), (18, 24), (25, 30)):
        wave = [n for n in range(first_, last + 1) if n in rows and skill(rows[n]) is not None]
        if not wave:
            continue
        hard = min(wave, key=lambda n: skill(rows[n]))
        nxt = hard + 1
        lift = (skill(rows[nxt]) - skill(rows[hard])) if nxt in rows and skill(rows[nxt]) is not None else None
        print(f"wave {first_}-{last}: hardest {hard} at {skill(rows[hard]) * 100:.0f}%, " +
              (f"next {nxt} +{lift * 100:.0f} points ({'breather' if lift >= 0.15 - 1e-9 else 'no breather'})"
               if lift is not None else "nothing after it"))


if __name__ == "__main__":
    main()
