#!/usr/bin/env python3
"""Writes the shipped levels, data/levels/Level1.json ... Level30.json, from the recipes below.

Each level is a recipe: a layout (the walls that give it its idea), the crowd gathered at the
target points (so that a hider who stands still is in the AI seeker's way), the numbers that set
its difficulty, and the level objects a player meets there. The numbers were tuned with
quorbel-balance (docs/balance.md); data/level_tuning.json, among the other designer data, when
present overrides TotalTime, TotalCatches and WinningCatches per level and gives the crowd's
starts, so that a tuning pass need not edit recipes.

    scripts/make_levels.py [--out data/levels] [--tuning data/level_tuning.json]
"""
import argparse
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))


# --- geometry -----------------------------------------------------------------------------------

def border(w, d):
    t = 1.0
    return [
        {"center": [0, d / 2 - t / 2], "size": [w, 2.0, t]},
        {"center": [0, -d / 2 + t / 2], "size": [w, 2.0, t]},
        {"center": [w / 2 - t / 2, 0], "size": [t, 2.0, d - 2 * t]},
        {"center": [-w / 2 + t / 2, 0], "size": [t, 2.0, d - 2 * t]},
    ]


def wall(x, z, w, d, yaw=0, h=2.0):
    box = {"center": [round(x, 2), round(z, 2)], "size": [round(w, 2), h, round(d, 2)]}
    if yaw:
        box["yaw"] = yaw
    return box


def box_distance(p, box):
    """Distance from ground point p to a box's outline (negative inside)."""
    cx, cz = box["center"]
    a = math.radians(box.get("yaw", 0))
    dx, dz = p[0] - cx, p[1] - cz
    lx = dx * math.cos(a) - dz * math.sin(a)
    lz = dx * math.sin(a) + dz * math.cos(a)
    hx, hz = box["size"][0] / 2, box["size"][2] / 2
    qx, qz = abs(lx) - hx, abs(lz) - hz
    outside = math.hypot(max(qx, 0), max(qz, 0))
    return outside + min(max(qx, qz), 0)


class Level:
    def __init__(self, number, name, size, seed):
        self.number = number
        self.name = name
        self.w, self.d = size
        self.rng = random.Random(seed)
        self.walls = border(self.w, self.d)
        self.obstacles = []
        self.targets = []
        self.agents = []
        self.objects = {}
        self.props = {"TotalTime": 45, "TotalCatches": 8, "WinningCatches": 4, "AwardedCash": 100}
        self.player = [0, 0]
        self.auto = [1.5, 0]
        self.start_yaw = 180
        self.gate = "n"   # the wall the seekers start by
        self.big = None
        self.taken = []   # (point, radius) kept clear of pickups and pads
        self.crowd_taken = []   # the crowd's own entries in `taken`
        self.theme = "park"
        self.idea = ""
        self.target_count = 0   # 0: as the layout says
        self.detection = None   # the AI seeker's detection shape, when the level gives one
        self.big_detection = None   # the big enemy's, likewise

    # Is p open ground, at least `margin` from every wall and obstacle and the edge?
    def is_open(self, p, margin=0.8):
        if abs(p[0]) > self.w / 2 - 1 - margin or abs(p[1]) > self.d / 2 - 1 - margin:
            return False
        for b in self.walls + self.obstacles:
            if box_distance(p, b) < margin:
                return False
        grid = self.objects.get("gridWalls")
        if grid and abs(p[0]) < grid["width"] / 2 + 1 + margin and abs(p[1]) < grid["height"] / 2 + 1 + margin:
            return False
        return True

    def clear_of(self, p, r):
        return all(math.dist(p, q) >= r + qr for q, qr in self.taken)

    def near(self, p, rmin, rmax, margin=0.8, tries=200, clear=0.0):
        for _ in range(tries):
            a = self.rng.uniform(0, 2 * math.pi)
            r = self.rng.uniform(rmin, rmax)
            q = [round(p[0] + r * math.cos(a), 1), round(p[1] + r * math.sin(a), 1)]
            if self.is_open(q, margin) and (clear == 0 or self.clear_of(q, clear)):
                return q
        return None

    def anywhere(self, margin=0.8, clear=0.0):
        for _ in range(500):
            q = [round(self.rng.uniform(-self.w / 2 + 2, self.w / 2 - 2), 1),
                 round(self.rng.uniform(-self.d / 2 + 2, self.d / 2 - 2), 1)]
            if self.is_open(q, margin) and (clear == 0 or self.clear_of(q, clear)):
                return q
        raise RuntimeError(f"level {self.number}: no open ground left")

    # Where the AI seeker passes most: near the target points it walks to and on the straight
    # ways between them. A crowd member who starts there and stands still is found.
    def busy_spots(self, n):
        pairs = [(a, b) for i, a in enumerate(self.targets) for b in self.targets[i + 1:]]

        def on_way(p, a, b):
            ax, az = b[0] - a[0], b[1] - a[1]
            L2 = ax * ax + az * az or 1e-9
            t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / L2))
            return math.dist(p, (a[0] + t * ax, a[1] + t * az)) < 1.0

        cands = []
        step = 1.0
        x = -self.w / 2 + 2
        while x < self.w / 2 - 2:
            z = -self.d / 2 + 2
            while z < self.d / 2 - 2:
                p = [round(x, 1), round(z, 1)]
                if self.is_open(p, 0.8) and self.clear_of(p, 0.5):
                    score = sum(on_way(p, a, b) for a, b in pairs) + 3 * sum(math.dist(p, t) < 1.2 for t in self.targets)
                    cands.append((score + self.rng.random() * 0.5, p))
                z += step
            x += step
        cands.sort(reverse=True)
        spots = []
        for _, p in cands:
            if all(math.dist(p, q) >= 1.3 for q in spots):
                spots.append(p)
            if len(spots) == n:
                break
        return spots

    # The crowd: `n` members. On the later levels they start where the AI seeker passes most
    # (so standing still is no hiding place); on the first ones, gathered at the target points.
    def crowd(self, n, spread=1.1, speeds=(2.2, 2.5, 2.8)):
        busy = []
        # Out of the way of the AI seeker's feet at the point itself (it must stand exactly
        # there), but within its reach while it does.
        spread_min, spread = (1.0, 1.6) if self.number > 3 else (0.3, spread)
        for i in range(n):
            t = self.targets[i % len(self.targets)]
            p = None
            for _ in range(40):
                q = self.near(t, spread_min, spread + 0.8) or self.anywhere()
                # Apart, so that a seeker on one member does not touch another.
                if all(math.dist(q, a["position"]) >= 1.8 for a in self.agents):
                    p = q
                    break
            p = p or self.anywhere(clear=1.0)
            agent = {"position": p, "yaw": self.rng.choice([0, 45, 90, 135, 180, 225, 270, 315])}
            s = self.rng.choice(speeds)
            if s != 2.5:
                agent["speed"] = s
            self.agents.append(agent)
            self.taken.append((p, 1.7))
            self.crowd_taken.append(self.taken[-1])

    # The seekers start side by side in a niche of the north or the south wall, out of the
    # crowd's way, so that a player's seeker that stands still finds no one. The camera stays
    # south of the player's seeker: from the north gate it looks over the arena at the seekers
    # with the wall at their backs, from the south gate over their shoulders into the arena.
    def starts(self, x, side=None):
        side = side or self.gate
        s = 1 if side == "n" else -1
        z = s * (self.d / 2 - 2.2)
        # Wide: crowd members caught at its mouth must not shut the AI seeker in.
        self.walls.append(wall(x - 4.5, s * (self.d / 2 - 2.6), 0.6, 3.2))
        self.walls.append(wall(x + 4.5, s * (self.d / 2 - 2.6), 0.6, 3.2))
        self.player = [round(x - 0.75, 2), round(z, 2)]
        self.auto = [round(x + 0.75, 2), round(z, 2)]
        self.start_yaw = 180 if side == "n" else 0
        self.taken.append(([x, z - s * 0.6], 4.5))
        if self.big:
            self.taken.append((self.big, 1.7))

    # May a crowd member start at p once the level is dressed? On open ground, clear of every
    # object, pad, zone and door, off the swings' lines, and away from the seekers' niche (members
    # caught at its mouth would shut the AI seeker in).
    def crowd_start_ok(self, p):
        if not self.is_open(p, 0.8):
            return False
        # A few seconds' walk from the seekers: a hider who starts at the gate's mouth is caught
        # the moment they are let go, whatever the player does.
        if min(math.dist(p, self.player), math.dist(p, self.auto)) < 6.0:
            return False
        if self.big and math.dist(p, self.big) < 2.0:
            return False
        others = [t for t in self.taken if not any(t is c for c in self.crowd_taken)]
        if not all(math.dist(p, q) >= r + 0.8 for q, r in others):
            return False
        for s in self.objects.get("swingingObstacles", []):
            if abs(p[1] - s["z"]) < 1.5 and abs(p[0]) < s["strength"] + 2.5:
                return False
        return True

    # Moves the crowd's starts to `spots` (as many as there are members), keeping each member's
    # facing and speed: where a hider who never moves is found.
    def place_crowd(self, spots):
        if len(spots) != len(self.agents):
            raise RuntimeError(f"level {self.number}: {len(spots)} crowd starts for {len(self.agents)} members")
        for i, p in enumerate(spots):
            if not self.crowd_start_ok(p):
                raise RuntimeError(f"level {self.number}: crowd start {i} at {p} is not open ground")
            if any(math.dist(p, q) < 1.8 for q in spots[:i]):
                raise RuntimeError(f"level {self.number}: crowd start {i} at {p} is within 1.8 of another")
            self.agents[i]["position"] = [round(p[0], 2), round(p[1], 2)]

    def add(self, field, entry):
        self.objects.setdefault(field, []).append(entry)

    def pickup(self, kind, p=None, **extra):
        p = p or self.anywhere(clear=1.0)
        if not self.clear_of(p, 1.0) or not self.is_open(p, 0.8):
            p = self.near(p, 0.5, 4, clear=1.0) or self.anywhere(clear=1.0)
        self.taken.append((p, 0.9))
        self.add("pickups", dict({"kind": kind, "position": p}, **extra))

    # Gold on the ways between target points, where a player walks.
    def gold_on_routes(self, count):
        for i in range(count):
            a = self.targets[i % len(self.targets)]
            b = self.targets[(i * 3 + 1) % len(self.targets)]
            f = self.rng.uniform(0.3, 0.7)
            p = [round(a[0] + (b[0] - a[0]) * f, 1), round(a[1] + (b[1] - a[1]) * f, 1)]
            self.pickup("gold", p)

    def file(self):
        # The look follows the ground: grass is a park, sand a beach, concrete a warehouse.
        data = {"version": 2, "theme": self.theme, "idea": self.idea, "properties": dict(self.props),
                "ground": {"center": [0, 0], "size": [self.w, self.d]},
                "walls": self.walls}
        if self.obstacles:
            data["obstacles"] = self.obstacles
        data["agents"] = self.agents
        data["targets"] = self.targets
        if self.big:
            data["bigEnemy"] = {"position": self.big, "yaw": 180}
        data["player"] = {"position": self.player, "yaw": self.start_yaw}
        data["autoPlayer"] = {"position": self.auto, "yaw": self.start_yaw}
        if self.detection:
            data["aiSeekerDetection"] = self.detection
        if self.big and self.big_detection:
            data["bigEnemyDetection"] = self.big_detection
        order = ["pickups", "teleports", "swimZones", "stains", "footprints", "doors", "walkThroughs",
                 "confiner", "spikeTraps", "vehicle", "swingingObstacles", "gridWalls", "groundColours",
                 "wallColours"]
        for k in order:
            if k in self.objects:
                data[k] = self.objects[k]
        return data


GRASS = [[0.42, 0.7, 0.35], [0.5, 0.72, 0.32], [0.38, 0.64, 0.42]]
SAND = [[0.86, 0.8, 0.6], [0.9, 0.84, 0.66]]
CONCRETE = [[0.62, 0.62, 0.6], [0.56, 0.58, 0.6]]
PASTEL_WALLS = [[0.93, 0.9, 0.84], [0.86, 0.9, 0.95], [0.95, 0.86, 0.8]]
BRICK_WALLS = [[0.8, 0.45, 0.35], [0.75, 0.5, 0.4]]
STEEL_WALLS = [[0.7, 0.74, 0.8], [0.6, 0.66, 0.72]]


def ring_targets(lv, n, rx, rz, phase=0.0, centre=True):
    n = lv.target_count or n
    if lv.number > 3:
        # Out near the edges, where a runner would hide.
        rx, rz = lv.w / 2 - 3.5, lv.d / 2 - 3.5
    pts = []
    for i in range(n - (1 if centre else 0)):
        a = phase + 2 * math.pi * i / (n - (1 if centre else 0))
        p = [round(rx * math.cos(a), 1), round(rz * math.sin(a), 1)]
        if not lv.is_open(p, 1.0):
            p = lv.near(p, 0.5, 3, margin=1.0)
        pts.append(p)
    if centre:
        pts.append(lv.near([0, 0], 0, 2.5, margin=1.0) or lv.near([0, 0], 2.5, 8, margin=1.0))
    lv.targets = pts


def corner_targets(lv, n):
    """Target points in the corners and along the edges: the seeker sweeps where a runner hides."""
    n = lv.target_count or n
    hx, hz = lv.w / 2 - 3, lv.d / 2 - 3
    base = [[-hx, hz], [hx, hz], [hx, -hz], [-hx, -hz], [0, hz], [hx, 0], [-hx, 0], [0, 0],
            [-hx / 2, hz / 2], [hx / 2, -hz / 2], [-hx / 2, -hz / 2]]
    pts = []
    for p in base[:n]:
        q = p if lv.is_open(p, 1.0) else (lv.near(p, 0.5, 4, margin=1.0) or lv.near(p, 3, 8, margin=1.0))
        pts.append([round(q[0], 1), round(q[1], 1)])
    lv.targets = pts


# --- layouts ------------------------------------------------------------------------------------

def scatter_obstacles(lv, n, size=(1.6, 2.4)):
    for _ in range(n):
        p = lv.anywhere(margin=2.5, clear=1.5)
        s = round(lv.rng.uniform(*size), 1)
        lv.obstacles.append(wall(p[0], p[1], s, s, yaw=lv.rng.choice([0, 15, 30, 45]), h=1.2))


def hedges(lv, n, length=(5, 9)):
    for _ in range(n):
        for _ in range(100):
            p = lv.anywhere(margin=3)
            L = lv.rng.uniform(*length)
            horizontal = lv.rng.random() < 0.5
            b = wall(p[0], p[1], L if horizontal else 0.6, 0.6 if horizontal else L)
            if abs(p[0]) + (L / 2 if horizontal else 0) < lv.w / 2 - 3 and abs(p[1]) + (0 if horizontal else L / 2) < lv.d / 2 - 3:
                lv.walls.append(b)
                break


def rooms(lv, nx, nz, gap=3.0):
    """A house of nx x nz rooms; every inner wall has a doorway of `gap` in each room's side."""
    cw, cd = lv.w / nx, lv.d / nz
    doorways = []
    half = lambda v: round(v * 2) / 2   # doors on the half unit, exact in floats
    for i in range(1, nx):
        x = half(-lv.w / 2 + i * cw)
        for j in range(nz):
            z0, z1 = -lv.d / 2 + j * cd, -lv.d / 2 + (j + 1) * cd
            mid = half((z0 + z1) / 2 + lv.rng.uniform(-cd / 5, cd / 5))
            a, b = z0 + (0.5 if j == 0 else 0.3), mid - gap / 2
            c, d = mid + gap / 2, z1 - (0.5 if j == nz - 1 else 0.3)
            lv.walls.append(wall(x, (a + b) / 2, 0.6, b - a))
            lv.walls.append(wall(x, (c + d) / 2, 0.6, d - c))
            doorways.append(("x", x, mid))
    for j in range(1, nz):
        z = half(-lv.d / 2 + j * cd)
        for i in range(nx):
            x0, x1 = -lv.w / 2 + i * cw, -lv.w / 2 + (i + 1) * cw
            mid = half((x0 + x1) / 2 + lv.rng.uniform(-cw / 5, cw / 5))
            a, b = x0 + (0.5 if i == 0 else 0.3), mid - gap / 2
            c, d = mid + gap / 2, x1 - (0.5 if i == nx - 1 else 0.3)
            lv.walls.append(wall((a + b) / 2, z, b - a, 0.6))
            lv.walls.append(wall((c + d) / 2, z, d - c, 0.6))
            doorways.append(("z", mid, z))
    return doorways


def serpentine(lv, rows, gap=3.5):
    """Long walls across the field, each open at alternate ends: one winding way through."""
    step = lv.d / (rows + 1)
    for r in range(1, rows + 1):
        z = -lv.d / 2 + r * step
        L = lv.w - 1 - gap
        x = (gap / 2) if r % 2 else -(gap / 2)
        lv.walls.append(wall(x, z, L - 1, 0.6))


def maze_blocks(lv, cols, rows, block=2.4):
    """A lattice of square blocks: many crossing streets, no dead ends."""
    sx, sz = lv.w / (cols + 1), lv.d / (rows + 1)
    for i in range(1, cols + 1):
        for j in range(1, rows + 1):
            x, z = -lv.w / 2 + i * sx, -lv.d / 2 + j * sz
            lv.walls.append(wall(x, z, block, block))


def pillars_ring(lv, r, n, size=1.5):
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        lv.obstacles.append(wall(r * math.cos(a), r * math.sin(a), size, size, h=1.2))


def lattice_targets(lv, n):
    pts = []
    for _ in range(n):
        for _ in range(200):
            p = lv.anywhere(margin=1.0)
            if all(math.dist(p, q) > min(lv.w, lv.d) / 4 for q in pts):
                pts.append(p)
                break
        else:
            pts.append(lv.anywhere(margin=1.0))
    lv.targets = pts


# --- objects ------------------------------------------------------------------------------------

def add_doors(lv, doorways, count):
    used = 0
    for kind, x, z in doorways:
        if used == count:
            break
        if kind == "x":   # a doorway in a wall that runs along z: the door slides along z
            door = {"closed": [round(x, 2), round(z, 2)], "open": [round(x, 2), round(z + 3.0, 2)],
                    "size": [3, 2.5, 0.3], "yaw": 90, "opener": {"center": [round(x, 2), round(z, 2)], "size": [5, 4]}}
        else:
            door = {"closed": [round(x, 2), round(z, 2)], "open": [round(x + 3.0, 2), round(z, 2)],
                    "size": [3, 2.5, 0.3], "opener": {"center": [round(x, 2), round(z, 2)], "size": [4, 5]}}
        pts = lv.targets + [a["position"] for a in lv.agents] + [lv.player, lv.auto]
        ok = all(math.dist(p, door["closed"]) > 2.2 and math.dist(p, door["open"]) > 2.2 for p in pts)
        v = lv.objects.get("vehicle")
        ok = ok and not (v and min(math.dist(v["position"], door["closed"]), math.dist(v["position"], door["open"])) < 5)
        if ok:
            lv.add("doors", door)
            lv.taken.append((door["closed"], 2.0))
            lv.taken.append((door["open"], 2.0))
            used += 1


def add_zone(lv, field, size, extra=None, margin=1.2):
    for _ in range(300):
        p = lv.anywhere(margin=max(size) / 2 + margin)
        if lv.clear_of(p, max(size) / 2 + 0.8):
            zone = dict({"center": p, "size": list(size)}, **(extra or {}))
            lv.add(field, zone)
            lv.taken.append((p, max(size) / 2 * 1.42))
            return zone
    raise RuntimeError(f"level {lv.number}: no room for a {field} entry")


def add_teleports(lv, pairs):
    for _ in range(pairs):
        a = lv.anywhere(margin=1.5, clear=1.8)
        lv.taken.append((a, 1.2))
        for _ in range(200):
            b = lv.anywhere(margin=1.5, clear=1.8)
            if math.dist(a, b) > min(lv.w, lv.d) / 2:
                break
        lv.taken.append((b, 1.2))
        lv.add("teleports", {"pads": [a, b]})


def add_vehicle(lv):
    for _ in range(300):
        p = lv.anywhere(margin=3.0, clear=3.0)
        lv.objects["vehicle"] = {"position": p, "yaw": lv.rng.choice([0, 90])}
        lv.taken.append((p, 2.6))
        return


def add_confiner(lv):
    p = lv.anywhere(margin=1.2, clear=1.8)
    lv.objects["confiner"] = {"position": p}
    lv.taken.append((p, 1.2))


def add_swing(lv, z, strength=6, speed=0.25):
    lv.add("swingingObstacles", {"z": z, "size": [2, 1.2, 1], "speed": speed, "strength": strength})


def colours(lv, ground, walls):
    lv.objects["groundColours"] = ground
    lv.objects["wallColours"] = walls


# --- shapes -------------------------------------------------------------------------------------
# The ground is a rectangle; an arena of another shape is that rectangle with solid blocks (a
# building, a dune, a stack of crates) standing where the shape has no floor, from fence to fence.
# Nothing can walk there and nothing floats: the block stands on the ground, and the crowd's paths
# go round it like round any wall.

def block(lv, x0, z0, x1, z1, h=2.5, cell=5.0):
    """A solid block from (x0, z0) to (x1, z1), built of touching boxes about `cell` square of
    heights around h, so that from above it reads as a cluster of buildings or stacks, not one
    bare slab. The heights have a random source of their own: the rest of the level is laid out
    the same whatever they are."""
    x0, x1 = sorted((x0, x1))
    z0, z1 = sorted((z0, z1))
    nx, nz = max(1, round((x1 - x0) / cell)), max(1, round((z1 - z0) / cell))
    heights = random.Random(f"{lv.number} {x0} {z0}")
    # Inner edges on the half unit, so that the outline stays exactly where it was asked for.
    xs = [x0] + [x0 + round((x1 - x0) * i / nx * 2) / 2 for i in range(1, nx)] + [x1]
    zs = [z0] + [z0 + round((z1 - z0) * j / nz * 2) / 2 for j in range(1, nz)] + [z1]
    for a, b in zip(xs, xs[1:]):
        for c, d in zip(zs, zs[1:]):
            hh = round(h * heights.uniform(0.7, 1.3), 1)
            lv.walls.append(wall((a + b) / 2, (c + d) / 2, b - a, d - c, h=hh))


def cut_corner(lv, corner, cw, cd):
    """An L: the corner ("ne", "nw", "se", "sw") of cw x cd is a block."""
    sx = 1 if "e" in corner else -1
    sz = 1 if "n" in corner else -1
    block(lv, sx * lv.w / 2, sz * lv.d / 2, sx * (lv.w / 2 - cw), sz * (lv.d / 2 - cd))


def ring(lv, lane, passage=0.0):
    """A ring: a block in the middle, a lane `lane` wide all round it; with a passage, the block
    is cut in two by a way `passage` wide across its middle (west to east), a short cut."""
    hx, hz = lv.w / 2 - 1 - lane, lv.d / 2 - 1 - lane
    if passage:
        block(lv, -hx, passage / 2, hx, hz, h=2.0)
        block(lv, -hx, -hz, hx, -passage / 2, h=2.0)
    else:
        block(lv, -hx, -hz, hx, hz, h=2.0)


def cross(lv, arm):
    """Four corners are blocks: two crossing streets `arm` wide."""
    for corner in ("ne", "nw", "se", "sw"):
        cut_corner(lv, corner, (lv.w - arm) / 2, (lv.d - arm) / 2)


def maze(lv, cols, rows, top, loops=0.2):
    """A tight maze of hedges below z = top: a random tree of corridors, with some walls taken
    out so that there are loops (a seeker cannot corner a hider in a dead end for good), and
    openings in its top side to the yard above."""
    x0, x1 = -lv.w / 2 + 1, lv.w / 2 - 1
    z0, z1 = -lv.d / 2 + 1, top
    cw, cd = (x1 - x0) / cols, (z1 - z0) / rows
    seen = {(0, 0)}
    stack = [(0, 0)]
    open_edges = set()
    while stack:
        c = stack[-1]
        nexts = [(c[0] + dx, c[1] + dz) for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        nexts = [n for n in nexts if 0 <= n[0] < cols and 0 <= n[1] < rows and n not in seen]
        if not nexts:
            stack.pop()
            continue
        n = lv.rng.choice(nexts)
        seen.add(n)
        open_edges.add(frozenset((c, n)))
        stack.append(n)
    t = 0.6
    for i in range(cols):
        for j in range(rows):
            for n in ((i + 1, j), (i, j + 1)):
                if n[0] >= cols or n[1] >= rows or frozenset(((i, j), n)) in open_edges:
                    continue
                if lv.rng.random() < loops:
                    continue
                if n[0] != i:   # the wall between (i, j) and its east neighbour runs along z
                    x = x0 + (i + 1) * cw
                    lv.walls.append(wall(x, z0 + (j + 0.5) * cd, t, cd + t))
                else:
                    z = z0 + (j + 1) * cd
                    lv.walls.append(wall(x0 + (i + 0.5) * cw, z, cw + t, t))
    # The top side: every other cell open to the yard.
    for i in range(cols):
        if i % 2 == 1:
            lv.walls.append(wall(x0 + (i + 0.5) * cw, z1, cw + t, t))


def islands(lv, n, spread=2.2):
    """Islands of cover in an open field: a hedge and a few crates or bushes round a point."""
    for _ in range(n):
        c = lv.anywhere(margin=4.0)
        horizontal = lv.rng.random() < 0.5
        L = lv.rng.uniform(3, 5)
        lv.walls.append(wall(c[0], c[1], L if horizontal else 0.6, 0.6 if horizontal else L))
        for _ in range(2):
            q = lv.near(c, spread, spread + 1.0, margin=1.4)
            if q:
                s = round(lv.rng.uniform(1.2, 1.8), 1)
                lv.obstacles.append(wall(q[0], q[1], s, s, yaw=lv.rng.choice([0, 20, 45]), h=1.2))


def tree_rows(lv, cols, rows, size=1.2):
    """An orchard: trees in rows with a little jitter, each row a lane."""
    sx, sz = (lv.w - 4) / cols, (lv.d - 9) / rows
    for i in range(cols):
        for j in range(rows):
            x = -lv.w / 2 + 2 + (i + 0.5) * sx + lv.rng.uniform(-0.4, 0.4)
            z = -lv.d / 2 + 2 + (j + 0.5) * sz + lv.rng.uniform(-0.4, 0.4)
            lv.obstacles.append(wall(x, z, size, size, yaw=lv.rng.choice([0, 45]), h=1.2))


def divider(lv, z, doors_x, gap=3.0):
    """A wall across the whole field at z with a doorway `gap` wide at each x of doors_x."""
    edges = [-lv.w / 2 + 0.5] + [v for x in sorted(doors_x) for v in (x - gap / 2, x + gap / 2)] + [lv.w / 2 - 0.5]
    for a, b in zip(edges[0::2], edges[1::2]):
        lv.walls.append(wall((a + b) / 2, z, b - a, 0.6))
    return [("z", x, z) for x in doors_x]


def spread_targets(lv, n):
    """n target points on open ground spread as far apart as they go (each one as far as can be
    from those before it): the seeker's patrol covers the whole arena, whatever its shape."""
    n = lv.target_count or n
    cells = []
    x = -lv.w / 2 + 2
    while x <= lv.w / 2 - 2:
        z = -lv.d / 2 + 2
        while z <= lv.d / 2 - 2:
            p = [round(x, 1), round(z, 1)]
            if lv.is_open(p, 1.0) and min(math.dist(p, lv.player), math.dist(p, lv.auto)) >= 6.5 \
                    and (not lv.big or math.dist(p, lv.big) > 2.5):
                cells.append(p)
            z += 1.0
        x += 1.0
    pts = [lv.rng.choice(cells)]
    while len(pts) < n:
        pts.append(max(cells, key=lambda c: (min(math.dist(c, q) for q in pts), c)))
    lv.targets = pts


# --- the thirty levels --------------------------------------------------------------------------
# Each recipe: (name, size, difficulty 0..1, layout, theme, idea). The themes take turns; each
# wave of levels brings its own ways to play.

def first_steps(lv):
    scatter_obstacles(lv, 3)
    lv.starts(0)
    ring_targets(lv, 6, 9, 9)


def gold_trail(lv):
    hedges(lv, 3)
    lv.starts(0)
    ring_targets(lv, 6, 10, 10, phase=0.4)


def the_wall(lv):
    lv.walls.append(wall(0, 2, 16, 0.8))
    scatter_obstacles(lv, 2)
    lv.starts(0)
    ring_targets(lv, 7, 10, 10, phase=0.2)


def cover_islands(lv):
    lv.starts(-9)
    islands(lv, 7)
    spread_targets(lv, 7)


def rooms_layout(nx, nz, gap, start_x=0.0):
    def layout(lv):
        global _doorways
        _doorways = rooms(lv, nx, nz, gap=gap)
        lv.starts(start_x)
        spread_targets(lv, 8)
    return layout


def open_with(obstacles, hedge_count=0):
    def layout(lv):
        lv.starts(0)
        scatter_obstacles(lv, obstacles)
        if hedge_count:
            hedges(lv, hedge_count)
        spread_targets(lv, 7)
    return layout


def l_shape(corner, cw, cd, start_x, cover=3):
    def layout(lv):
        cut_corner(lv, corner, cw, cd)
        lv.starts(start_x)
        scatter_obstacles(lv, cover)
        spread_targets(lv, 7)
    return layout


def plaza(lv):
    pillars_ring(lv, 7, 6)
    lv.starts(0)
    spread_targets(lv, 8)


def car_park(lv):
    maze_blocks(lv, 4, 3, block=3)
    lv.starts(0)
    spread_targets(lv, 8)


def orchard(lv):
    lv.starts(6)
    tree_rows(lv, 6, 5)
    spread_targets(lv, 7)


def big_one(lv):
    lv.big = [0, -12]
    pillars_ring(lv, 8, 4, size=2)
    lv.starts(0)
    spread_targets(lv, 8)


def hedge_maze(cols, rows, start_x=0.0):
    def layout(lv):
        lv.starts(start_x)
        maze(lv, cols, rows, top=lv.d / 2 - 7)
        spread_targets(lv, 8)
    return layout


def ring_layout(lane, big=False, passage=0.0):
    def layout(lv):
        ring(lv, lane, passage)
        if big:
            lv.big = [0, round(-lv.d / 2 + 1 + lane / 2, 1)]
        lv.starts(0)
        spread_targets(lv, 8)
    return layout


def block_party(lv):
    lv.objects["gridWalls"] = {"width": 8, "height": 8}
    lv.starts(0)
    spread_targets(lv, 8)


def swing_lane(lv):
    lv.walls.append(wall(-10, 6, 10, 0.6))
    lv.walls.append(wall(10, -6, 10, 0.6))
    lv.starts(0)
    spread_targets(lv, 8)


def big_arena(lv):
    lv.big = [0, -9]
    pillars_ring(lv, 9, 8)
    lv.starts(0)
    spread_targets(lv, 8)


def loading_yard(lv):
    cut_corner(lv, "sw", 16, 14)
    lv.walls.append(wall(8, -4, 0.6, 9))
    lv.starts(-4)
    spread_targets(lv, 8)


def huts(lv):
    maze_blocks(lv, 5, 3, block=3.2)
    lv.starts(0)
    spread_targets(lv, 8)


def two_halls(lv):
    global _doorways
    _doorways = divider(lv, 0, [-13, 0, 13])
    lv.starts(-6)
    spread_targets(lv, 8)


def crossroads(lv):
    cross(lv, 14)
    lv.starts(0)
    spread_targets(lv, 8)


def big_dunes(lv):
    lv.big = [0, -14]
    hedges(lv, 6)
    lv.starts(0)
    spread_targets(lv, 8)


def gauntlet(lv):
    serpentine(lv, 3, gap=6)
    lv.starts(0)
    spread_targets(lv, 8)


def finale(lv):
    global _doorways
    lv.big = [12, -12]
    _doorways = rooms(lv, 3, 2, gap=3.6)
    lv.starts(-12)
    spread_targets(lv, 8)


_doorways = []

RECIPES = [
    # name, size, difficulty, layout, theme, idea
    ("first steps", (30, 30), 0.0, first_steps, "park", "First steps: hide in the crowd"),
    ("gold trail", (30, 30), 0.05, gold_trail, "beach", "Gold on the sand: grab it"),
    ("the wall", (30, 30), 0.1, the_wall, "warehouse", "Keep the long wall between you"),
    # Open ground and rooms.
    ("cover islands", (38, 38), 0.45, cover_islands, "park", "Open field: dash island to island"),
    ("tide pools", (34, 30), 0.5, open_with(3), "beach", "Water slows you: swim when safe"),
    ("four rooms", (32, 32), 0.6, rooms_layout(2, 2, 3.5, start_x=-8), "warehouse", "Four rooms and sliding doors"),
    ("the corner", (38, 38), 0.7, l_shape("ne", 17, 17, -9), "park", "An L of lawn: slip round the bend"),
    ("pad plaza", (34, 34), 0.3, plaza, "beach", "Step on a pad, jump away"),
    ("car park", (38, 32), 0.6, car_park, "warehouse", "Car park: mind the spikes"),
    ("orchard", (32, 40), 0.4, orchard, "park", "Lose the seeker in the rows"),
    # Mazes, water and the big enemy.
    ("the big one", (36, 36), 0.55, big_one, "beach", "Trap the big one at the switch"),
    ("the house", (36, 30), 0.7, rooms_layout(3, 2, 3.0), "warehouse", "Six rooms: listen, then run"),
    ("hedge maze", (34, 34), 0.8, hedge_maze(8, 6), "park", "A hedge maze: short sight lines"),
    ("lagoon ring", (38, 38), 0.6, ring_layout(7), "beach", "Round the dune: no dead end"),
    ("block party", (36, 30), 0.4, block_party, "warehouse", "The crates move: weave through"),
    ("swing lane", (34, 34), 0.75, swing_lane, "park", "Swinging logs sweep the lanes"),
    ("big arena", (44, 30), 0.85, big_arena, "beach", "The big one's arena of pillars"),
    # Yards with traps, other shapes, many rooms.
    ("loading yard", (40, 36), 0.5, loading_yard, "warehouse", "An L-shaped yard full of spikes"),
    ("pond park", (38, 34), 0.6, open_with(3, 2), "park", "Ponds slow you; the shore won't"),
    ("beach huts", (42, 32), 0.7, huts, "beach", "Duck between the beach huts"),
    ("mansion", (38, 38), 0.85, rooms_layout(3, 3, 3.0), "warehouse", "Nine rooms and their doors"),
    ("ring garden", (36, 36), 0.55, ring_layout(6, passage=4), "park", "A ring with a short cut"),
    ("tar beach", (36, 34), 0.75, open_with(4, 2), "beach", "Tar on the sand shows your prints"),
    ("two halls", (44, 28), 0.9, two_halls, "warehouse", "Two long halls, three doors"),
    # The big enemy's arenas, and everything together.
    ("crossroads", (40, 40), 0.65, crossroads, "park", "Crossroads: four ways to run"),
    ("the big dunes", (38, 38), 0.8, big_dunes, "beach", "The big one among the dunes"),
    ("racks", (38, 36), 0.9, hedge_maze(8, 5, start_x=4), "warehouse", "Aisles of racks: no long views"),
    ("the gauntlet", (38, 38), 0.6, gauntlet, "park", "The gauntlet: one winding way"),
    ("big lagoon", (40, 40), 0.85, ring_layout(8, big=True, passage=4), "beach", "The big one circles the lagoon"),
    ("finale", (44, 36), 1.0, finale, "warehouse", "Finale: the big one indoors"),
]

# The levels whose seekers start by the south wall, looking into the arena (the others: north).
SOUTH_GATES = {n: "s" for n in (5, 8, 14, 19, 22, 25, 28)}

OBJECTS = {
    # level number: what it holds besides its layout
    1: ["walk"], 2: ["gold+"], 3: ["speed"],
    4: ["time", "grid4", "stains"], 5: ["swim", "swim", "swim"], 6: ["doors2", "speed"], 7: ["walk"],
    8: ["teleport", "teleport"], 9: ["vehicle", "spikes", "spikes"], 10: ["time"],
    11: ["confiner"], 12: ["doors3"], 13: ["speed", "walk"], 14: ["swim", "swim"], 15: ["walk", "walk"],
    16: ["swing", "swing"], 17: ["confiner", "time"],
    18: ["vehicle", "spikes", "spikes", "swing"], 19: ["grid4", "swim", "swim", "swim", "time"], 20: ["teleport"],
    21: ["doors3"], 22: ["walk", "speed"], 23: ["stains"], 24: ["doors3", "vehicle", "spikes"],
    25: ["teleport", "swing"], 26: ["confiner", "swim"], 27: ["walk", "speed"], 28: ["swing", "time"],
    29: ["confiner", "swim", "swim"], 30: ["confiner", "teleport", "stains", "swim", "doors2"],
}


def build(number, tuning):
    name, size, difficulty, layout, theme, idea = RECIPES[number - 1]
    lv = Level(number, name, size, seed=number * 7919)
    lv.theme = theme
    lv.idea = idea
    lv.gate = SOUTH_GATES.get(number, "n")
    if number > 3:
        # Few target points on the harder levels: the AI seeker comes by every one of them often.
        lv.target_count = int(os.environ.get("QB_TARGETS", "0")) or (6 if difficulty >= 0.7 else 7)
    if "grid4" in OBJECTS.get(number, []):
        lv.objects["gridWalls"] = {"width": 4, "height": 4}
    layout(lv)
    # No target point near the seekers' starts: a seeker standing still there finds no one.
    for i, t in enumerate(lv.targets):
        if min(math.dist(t, lv.player), math.dist(t, lv.auto)) < 5.5:
            for _ in range(500):
                q = lv.anywhere(margin=1.0)
                if min(math.dist(q, lv.player), math.dist(q, lv.auto)) >= 6 and \
                        all(math.dist(q, o) > 4 for j, o in enumerate(lv.targets) if j != i):
                    lv.targets[i] = q
                    break
    crowd = {1: 8, 2: 9, 3: 10}.get(number)
    if number > 3:
        # A crowd bigger than a walker of the target points can find in one countdown.
        crowd = 16 + int(round(4 * difficulty))
    lv.crowd(crowd)
    for item in OBJECTS.get(number, []):
        if item == "walk":
            add_zone(lv, "walkThroughs", (3, 3))
        elif item == "swim":
            add_zone(lv, "swimZones", (lv.rng.choice([4, 5, 6]), lv.rng.choice([3, 4])), margin=0.3)
        elif item == "teleport":
            add_teleports(lv, 1)
        elif item == "vehicle":
            add_vehicle(lv)
        elif item == "spikes":
            add_zone(lv, "spikeTraps", (2, 2))
        elif item == "confiner":
            add_confiner(lv)
        elif item == "stains":
            for _ in range(2):
                add_zone(lv, "stains", (3, 3), {"colour": lv.rng.choice(
                    [[0.45, 0.3, 0.15, 0.9], [0.55, 0.25, 0.6, 0.9], [0.2, 0.35, 0.7, 0.9]])})
            lv.objects["footprints"] = {"trails": 4}
        elif item == "swing":
            used = [s["z"] for s in lv.objects.get("swingingObstacles", [])]
            z = next(z for z in (0, 10, -10, 4, -4, 2, -2, 8, -8, 12, -12, 6, -6) if z not in used and swing_line_clear(lv, z, 6))
            add_swing(lv, z)
        elif item.startswith("doors"):
            add_doors(lv, _doorways, int(item[5:]))
        elif item == "grid4":
            pass   # laid before the layout, so that nothing is placed on it
        elif item in ("time",):
            lv.pickup("time", seconds=5)
        elif item == "speed":
            lv.pickup("speed")
        elif item == "gold+":
            lv.gold_on_routes(3)
    # Gold on every level, more as the levels go on, along the ways a player walks.
    lv.gold_on_routes(4 + number // 6)
    if theme == "beach":
        colours(lv, SAND, PASTEL_WALLS)
    elif theme == "warehouse":
        colours(lv, CONCRETE, STEEL_WALLS if number % 2 else BRICK_WALLS)
    else:
        colours(lv, GRASS, PASTEL_WALLS)
    # The numbers: a countdown of 40 to 60 s, more catches needed as the levels go on.
    members = len(lv.agents)
    lv.props["TotalTime"] = int(40 + 20 * difficulty)
    lv.props["TotalCatches"] = members - 1
    lv.props["WinningCatches"] = max(2, int(round(members * (0.25 + 0.35 * difficulty))))
    lv.props["AwardedCash"] = 100 + 10 * number
    numbers = dict(tuning.get(str(number), {}))
    starts = numbers.pop("crowd", None)
    # What the seekers catch on this level (scripts/search_levels.py); none: as they are built.
    lv.detection = numbers.pop("aiSeekerDetection", None)
    lv.big_detection = numbers.pop("bigEnemyDetection", None)
    lv.props.update(numbers)
    # Last, once every object has its place: the crowd's starts measured on the AI seeker's
    # patrols (scripts/place_crowd.py), so that the rest of the level stays as it was.
    if starts:
        lv.place_crowd(starts)
    return lv

def swing_line_clear(lv, z, strength):
    half = strength + 1.5
    for b in lv.walls[4:] + lv.obstacles:
        cx, cz = b["center"]
        if b.get("yaw", 0):
            ex = ez = max(b["size"][0], b["size"][2]) / 2
        else:
            ex, ez = b["size"][0] / 2, b["size"][2] / 2
        if abs(cz - z) < ez + 1.0 and abs(cx) < half + ex:
            return False
    starts = [lv.player, lv.auto] + ([lv.big] if lv.big else []) + [a["position"] for a in lv.agents]
    v = lv.objects.get("vehicle")
    if v and abs(v["position"][1] - z) < 3.5 and abs(v["position"][0]) < half + 2.5:
        return False
    for p in starts:
        if abs(p[1] - z) < 1.5 and abs(p[0]) < half + 1:
            return False
    return True


def write_tuning(path, tuning):
    """The tuning file: one level a block, the crowd's starts one pair a line."""
    lines = ["{"]
    for i, key in enumerate(sorted(tuning, key=lambda k: int(k) if k.isdigit() else 0)):
        entries = []
        for field in sorted(tuning[key]):
            value = tuning[key][field]
            if isinstance(value, list):
                pairs = ",\n".join("   " + json.dumps(v) for v in value)
                entries.append(f'  "{field}": [\n{pairs}\n  ]')
            else:
                entries.append(f'  "{field}": ' + json.dumps(value))
        lines.append(f' "{key}": {{\n' + ",\n".join(entries) + "\n }" + ("," if i < len(tuning) - 1 else ""))
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "data", "levels"))
    ap.add_argument("--tuning", default=os.path.join(HERE, "..", "data", "level_tuning.json"))
    a = ap.parse_args()
    tuning = json.load(open(a.tuning)) if os.path.exists(a.tuning) else {}
    os.makedirs(a.out, exist_ok=True)
    for n in range(1, len(RECIPES) + 1):
        lv = build(n, tuning)
        data = lv.file()
        with open(os.path.join(a.out, f"Level{n}.json"), "w") as f:
            f.write(dump(data))


def dump(data):
    """JSON with one entry per line in the long lists, as the hand-written levels were."""
    lines = ["{"]
    items = list(data.items())
    for i, (k, v) in enumerate(items):
        end = "," if i < len(items) - 1 else ""
        if isinstance(v, list) and v and isinstance(v[0], dict):
            lines.append(f'  "{k}": [')
            for j, e in enumerate(v):
                lines.append("    " + json.dumps(e) + ("," if j < len(v) - 1 else ""))
            lines.append("  ]" + end)
        else:
            lines.append(f'  "{k}": ' + json.dumps(v) + end)
    lines.append("}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    main()
