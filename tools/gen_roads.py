#!/usr/bin/env python3
"""Writes the road tables of the level races 1 to 3000 into data/: the piece templates
(gridresDataObj), the pieces (gridDataObj), the road groups (gridgroupDataObj), the roads in
three parts (roadDataObj1 to roadDataObj3) and the scene colour schemes (scenecolorDataObj).

A road starts with a straight run along +x and then zig-zags: every group is a run along +x
followed by a run along -z, so the direction changes at every group boundary and inside every
group. Difficulty grows with the level: more and shorter legs, more obstacles and a higher top
speed. Groups are drawn from a shared library per difficulty band, which keeps the tables small.

Deterministic: running it again gives the same files. Run from anywhere:
    python3 tools/gen_roads.py
"""

import math
import random
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "data"

LEVELS = 3000
ROAD_PARTS = 3
TABLE_WIDTH = 10  # every piece; the level's width factor makes later roads narrower
START_RUN = 48    # the straight the race starts on

# Piece templates: id, name, direction they are drawn for. 1 and 8 are the plain straights
# (the only ones with revive points and speed strips); the others carry obstacles.
TEMPLATES = [
    (1, "Road_X", 0), (8, "Road_Z", 1),
    (2, "RoadHinderL_X", 0), (4, "RoadHinderL_Z", 1),
    (5, "RoadHinderR_X", 0), (6, "RoadHinderR_Z", 1),
    (7, "RoadHinder2_X", 0), (9, "RoadHinder2_Z", 1),
]
TEMPLATE_SIZE = 12
PLAIN = {0: 1, 1: 8}
OBSTACLES = {0: [2, 5, 7], 1: [4, 6, 9]}

# Scene colour schemes: id, road look, sky R, G, B.
SCENE_COLORS = [
    (1, "road_asphalt", 126, 200, 255), (2, "road_sand", 255, 205, 140),
    (3, "road_mint", 150, 226, 196), (4, "road_dusk", 255, 168, 146),
    (5, "road_lilac", 190, 172, 255), (6, "road_snow", 208, 226, 244),
    (7, "road_slate", 120, 148, 196), (8, "road_night", 70, 82, 150),
]
LEVELS_PER_SCHEME = 5

BANDS = 25             # difficulty bands of the group library
PAIRS_PER_BAND = 32    # +x then -z
SINGLES_PER_BAND = 6   # a last run along +x
ENDLESS_BLOCK = 20
MIN_DOWN_ENDINGS = 4   # roads per block of 20 that end along -z (the endless road's pool)


def difficulty(level: int) -> float:
    """0 at level 1, 1 at level 3000, rising fastest early."""
    return math.sqrt((level - 1) / (LEVELS - 1))


def band_of(level: int) -> int:
    return min(BANDS - 1, int(difficulty(level) * BANDS))


def band_difficulty(band: int) -> float:
    return (band + 0.5) / BANDS


class Tables:
    def __init__(self):
        self.pieces = {}  # (resId, dir, length) -> id
        self.piece_rows = []
        self.groups = []  # [id, band, kind, piece ids]

    def piece(self, res_id: int, direction: int, length: int) -> int:
        key = (res_id, direction, length)
        if key not in self.pieces:
            pid = len(self.piece_rows) + 1
            self.pieces[key] = pid
            self.piece_rows.append([pid, res_id, direction, 0, length, TABLE_WIDTH, 0, 0, 0])
        return self.pieces[key]

    def group(self, band: int, kind: str, pieces) -> int:
        gid = len(self.groups) + 1
        self.groups.append([gid, band, kind, pieces])
        return gid


def leg(rng: random.Random, tables: Tables, direction: int, d: float, obstacle_chance: float):
    """One run: a single plain piece, or a plain piece followed by one with obstacles (the
    first piece after a turn stays clear, since the car is still drifting there)."""
    shortest = round(60 - 36 * d)
    longest = round(90 - 48 * d)
    length = rng.randrange(shortest, longest + 1, 2)
    if length < 28 or rng.random() >= obstacle_chance:
        return [tables.piece(PLAIN[direction], direction, length)]
    clear = (length // 2) // 2 * 2
    return [tables.piece(PLAIN[direction], direction, clear),
            tables.piece(rng.choice(OBSTACLES[direction]), direction, length - clear)]


def build_library(tables: Tables, rng: random.Random):
    start = tables.group(0, "start", [tables.piece(PLAIN[0], 0, START_RUN)])
    pairs, singles = {}, {}
    for band in range(BANDS):
        d = band_difficulty(band)
        obstacle_chance = 0 if band == 0 else min(0.4, 0.08 + 0.4 * d)
        pairs[band] = [tables.group(band, "pair", leg(rng, tables, 0, d, obstacle_chance) +
                                    leg(rng, tables, 1, d, obstacle_chance))
                       for _ in range(PAIRS_PER_BAND)]
        singles[band] = [tables.group(band, "run", leg(rng, tables, 0, d, obstacle_chance))
                         for _ in range(SINGLES_PER_BAND)]
    return start, pairs, singles


def roads(tables: Tables):
    rng = random.Random(20240515)
    start, pairs, singles = build_library(tables, rng)
    rows = []
    for level in range(1, LEVELS + 1):
        road_rng = random.Random(level * 7919)
        band = band_of(level)
        d = difficulty(level)
        legs = round(8 + 34 * d)
        groups = [start] + [road_rng.choice(pairs[band]) for _ in range(legs // 2)]
        ends_down = road_rng.random() < 0.6
        if (level - 1) % ENDLESS_BLOCK >= ENDLESS_BLOCK - MIN_DOWN_ENDINGS:
            ends_down = True  # the last roads of every block of 20 end along -z
        if not ends_down:
            groups.append(road_rng.choice(singles[band]))
        speed = round(22 + 12 * d, 1)
        diamonds = min(60, 10 + level // 60)
        scheme = (level - 1) // LEVELS_PER_SCHEME % len(SCENE_COLORS) + 1
        rows.append([level, 0, diamonds, scheme, 0, speed] + padded(groups, 30))
    return rows


def padded(ids, size):
    assert len(ids) <= size, ids
    return list(ids) + [0] * (size - len(ids))


def write_table(name: str, header, rows):
    text = "\t".join(header) + "\n" + "".join("\t".join(str(c) for c in r) + "\n" for r in rows)
    (DATA / (name + ".tsv")).write_text(text, encoding="utf-8")


def main():
    tables = Tables()
    road_rows = roads(tables)
    write_table("gridresDataObj", ["id", "name", "length", "width"],
                [[i, name, TEMPLATE_SIZE, TEMPLATE_SIZE] for i, name, _ in sorted(TEMPLATES)])
    write_table("gridDataObj", ["id", "resId", "dir", "align", "length", "width", "height",
                                "liftHeight", "block"], tables.piece_rows)
    write_table("gridgroupDataObj",
                ["id", "level", "time", "showInEditor", "desc"] + [f"block{n}" for n in range(1, 26)],
                [[g, band, 0, 1, kind] + padded(p, 25) for g, band, kind, p in tables.groups])
    header = ["ID", "reward", "diamonds", "sceneColor", "weather", "speedmax"] + \
        [f"block{n}" for n in range(1, 31)]
    per_part = LEVELS // ROAD_PARTS
    for part in range(ROAD_PARTS):
        write_table(f"roadDataObj{part + 1}", header,
                    road_rows[part * per_part:(part + 1) * per_part])
    write_table("scenecolorDataObj", ["id", "texture", "R", "G", "B"], SCENE_COLORS)


if __name__ == "__main__":
    main()
