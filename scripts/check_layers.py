#!/usr/bin/env python3
"""Checks that every #include "..." under src/ points down the layer order of README.md, and
that the engine's files speak of no game.

Usage: scripts/check_layers.py [--root DIR] [--allow FILE:INCLUDE ...]
  DIR      the project (README.md and src/), by default the script's parent folder
  --allow  one include known to go against the order until its move is done, as
           src/platform/core/Scenes.cpp:platform/services/Log.h; an allowance that no longer
           happens is named (so it can go) but does not fail the check

The order is the picture in README.md's fenced block that follows the line
`<!-- layer order -->`: one row per layer, the top layer first. A row starts at the line's
first column and names its folders before a dash (`platform/render  platform/audio  — what
lives there`); indented lines (the arrows, a description's second line) are left alone.
A folder is the first folder under src/, or `platform/X` for a folder of src/platform/.

A file may include files of its own folder and of folders on rows below its own. An include of
a folder on a higher row, or of another folder on the same row, is reported with its file, line
and the two folders; so is a folder of src/ that is on no row, and a folder on two rows.

The engine (src/platform/) knows no game: a word of the game (cage, hider, seeker, skin, crowd,
agent and their plurals) in one of its files, code or comment, alone or as a part of a longer
name (wasCaged, SkinSelect), is reported with its file and line. The navigation folders keep "crowd" and "agent": they are the path-finding library's own
names (a crowd of agents that steer round each other), not the game's.

Exit status: 0 when every include keeps the order and the engine speaks of no game, 1 when one
of them fails, 2 when the picture (or src/) cannot be read.

Limits: reads the lines that begin with #include "..." (a commented-out or #if 0 include
counts too); includes that do not start with a folder of src/ (system and library headers)
are not looked at.
"""
import argparse
import os
import re
import sys

MARKER = "<!-- layer order -->"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
FOLDER = re.compile(r"^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?$")
GAME_WORDS = {"cage", "cages", "caged", "hider", "hiders", "seeker", "seekers", "skin", "skins",
              "crowd", "crowds", "agent", "agents"}
NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]*")
NAME_PART = re.compile(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])")
# Names of the path-finding library's parts, used by engine files outside its folders too.
ENGINE_NAMES = {"NavAgent", "NavCrowd"}
SPEAKS = "the engine speaks of the game"
# Engine files (a path under src/, or its start) and the words that are their own there.
ENGINE_TERMS = {
    "platform/nav/": {"crowd", "crowds", "agent", "agents"},
    "platform/components/Nav": {"crowd", "crowds", "agent", "agents"},
}


def engine_terms(rel):
    """The game words the engine file `rel` (relative to src/) may use as its own names."""
    words = set()
    for start, allowed in ENGINE_TERMS.items():
        if rel.startswith(start):
            words |= allowed
    return words


class PictureError(Exception):
    pass


def read_order(readme):
    """Returns {folder: row} with row 0 the lowest layer."""
    try:
        with open(readme, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise PictureError(f"{readme}: cannot be read ({e.strerror})")
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == MARKER)
    except StopIteration:
        raise PictureError(f"{readme}: no line '{MARKER}' before the layer picture")
    fence = start + 1
    while fence < len(lines) and not lines[fence].strip():
        fence += 1
    if fence >= len(lines) or not lines[fence].startswith("```"):
        raise PictureError(f"{readme}:{start + 1}: the layer picture, a fenced block, must follow '{MARKER}'")
    rows = []   # (line number, [folders]), top first
    n = fence + 1
    while True:
        if n >= len(lines):
            raise PictureError(f"{readme}:{fence + 1}: the layer picture's block is never closed")
        line = lines[n]
        if line.startswith("```"):
            break
        if line and not line[0].isspace():
            names = line.split("—", 1)[0].split()
            bad = [x for x in names if not FOLDER.match(x)]
            if not names or bad:
                raise PictureError(f"{readme}:{n + 1}: '{line.strip()}' is no row of folders "
                                   "(folders, then '—' and what lives there)")
            rows.append((n + 1, names))
        n += 1
    if not rows:
        raise PictureError(f"{readme}:{fence + 1}: the layer picture has no rows")
    order = {}
    for rank, (line_no, names) in enumerate(reversed(rows)):
        for name in names:
            if name in order:
                raise PictureError(f"{readme}:{line_no}: {name} is on two rows")
            order[name] = rank
    return order


def game_words(line, own_terms):
    """The names on a line that hold a game word, as a word or as a part of a longer name
    ('wasCaged', 'SkinSelect', 'hider_pose'), leaving out the file's own terms."""
    found = []
    for name in NAME.findall(line):
        if name in ENGINE_NAMES:
            continue
        if any(part.lower() in GAME_WORDS and part.lower() not in own_terms for part in NAME_PART.findall(name)):
            found.append(name)
    return found


def folder_of(path):
    """The layer folder of a path relative to src/ ('platform/core/Engine.h' -> 'platform/core')."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) >= 3 else None
    return parts[0]


def check(root, allowed=()):
    """Returns (problems, allowances no longer needed, picture error or None)."""
    readme = os.path.join(root, "README.md")
    src = os.path.join(root, "src")
    try:
        order = read_order(readme)
    except PictureError as e:
        return [], [], str(e)
    if not os.path.isdir(src):
        return [], [], f"{src}: no such folder"
    unused = set(allowed)
    top = set(os.listdir(src))
    problems = []
    unplaced = set()
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            shown = "src/" + rel
            own = folder_of(rel)
            if own is None or own not in order:
                unplaced.add(own or rel)
                continue
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read().split("\n")
            except OSError as e:
                problems.append(f"{shown}: cannot be read ({e.strerror})")
                continue
            own_terms = engine_terms(rel) if rel.startswith("platform/") else None
            for line_no, line in enumerate(text, 1):
                if own_terms is not None:
                    for w in game_words(line, own_terms):
                        problems.append(f"{shown}:{line_no}: {SPEAKS}: '{w}'")
                m = INCLUDE.match(line)
                if not m or m.group(1).split("/")[0] not in top:
                    continue
                target = folder_of(m.group(1))
                if target == own:
                    continue
                allowance = f"{shown}:{m.group(1)}"
                if allowance in allowed:
                    unused.discard(allowance)
                    continue
                if target is None or target not in order:
                    problems.append(f"{shown}:{line_no}: {own} includes {m.group(1)}, "
                                    f"which is in no layer of README.md's picture")
                elif order[target] > order[own]:
                    problems.append(f"{shown}:{line_no}: {own} includes {m.group(1)}: "
                                    f"{target} is a layer above {own}")
                elif order[target] == order[own]:
                    problems.append(f"{shown}:{line_no}: {own} includes {m.group(1)}: "
                                    f"{target} is beside {own}, on the same row")
    for name in sorted(unplaced):
        problems.append(f"src/{name}: in no layer of README.md's picture (add it to a row)")
    return problems, sorted(unused), None


def main():
    parser = argparse.ArgumentParser(description="Checks src/'s includes against README.md's layer order.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the project folder (holds README.md and src/)")
    parser.add_argument("--allow", action="append", default=[], metavar="FILE:INCLUDE",
                        help="an include let through for now, e.g. src/a/B.cpp:c/D.h")
    args = parser.parse_args()
    problems, unused, error = check(args.root, tuple(args.allow))
    if error:
        print(error, file=sys.stderr)
        return 2
    for a in unused:
        print(f"{a}: allowed, but no longer included: the allowance can go", file=sys.stderr)
    for p in problems:
        print(p, file=sys.stderr)
    words = sum(1 for p in problems if SPEAKS in p)
    if problems != [] and words < len(problems):
        print(f"{len(problems) - words} include(s) against the layer order", file=sys.stderr)
    if words:
        print(f"{words} word(s) of the game in the engine", file=sys.stderr)
    if problems:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
