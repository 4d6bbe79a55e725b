#!/usr/bin/env python3
"""Writes the cake mini-game's tables into data/: the cake shapes (cakeDataObj), the goal
patterns with their region boxes (cakePatternDataObj) and the colour pool (cakeColorDataObj).

Region boxes are in the goal cake's own space: the cake stands on y = 0 around the y axis,
its shapes fit inside a radius of 0.7 and a height of 0.7 (game/cake/CakeMeshes.cpp). Boxes
reach past the cake so that every region takes a clear share of its surface; a pattern may
leave some of the cake outside every region (it stays uncoloured and is matched as such).

Deterministic: running it again gives the same files. Run from anywhere:
    python3 tools/gen_cakes.py
"""

from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "data"
BIG = 2.0  # past every cake's edge

# index, asset name, cost in stars, icon, pre-unlocked, mesh shape, blobs to fill, y scale
CAKES = [
    (0, "RoundCake", 0, "cake_round", 1, "round", 60, 1.0),
    (1, "TallCake", 3, "cake_tall", 0, "tall", 60, 1.0),
    (2, "TieredCake", 6, "cake_tiered", 0, "tiered", 70, 1.0),
    (3, "WideCake", 9, "cake_wide", 0, "wide", 60, 0.9),
    (4, "DomeCake", 12, "cake_dome", 0, "dome", 60, 1.0),
]

# Top of each shape (y of its highest point), for the band patterns.
HEIGHT = {"round": 0.4, "tall": 0.65, "tiered": 0.6, "wide": 0.28, "dome": 0.52}


def halves(h):
    return [(-BIG, -1, -BIG, 0, BIG, BIG), (0, -1, -BIG, BIG, BIG, BIG)]


def quarters(h):
    return [(-BIG, -1, -BIG, 0, BIG, 0), (0, -1, -BIG, BIG, BIG, 0),
            (-BIG, -1, 0, 0, BIG, BIG), (0, -1, 0, BIG, BIG, BIG)]


def bands(h):
    third = h / 3
    return [(-BIG, -1, -BIG, BIG, third, BIG), (-BIG, third, -BIG, BIG, 2 * third, BIG),
            (-BIG, 2 * third, -BIG, BIG, BIG, BIG)]


def topping(h):
    # The sides in one colour, the top in another (the later box wins where they overlap).
    return [(-BIG, -1, -BIG, BIG, BIG, BIG), (-BIG, h - 0.02, -BIG, BIG, BIG, BIG)]


def stripe(h):
    # A stripe across the middle and the two ends beside it; the middle of the top is left bare.
    return [(-BIG, -1, -0.15, BIG, h - 0.02, 0.15), (-BIG, -1, -BIG, -0.2, BIG, -0.15),
            (0.2, -1, 0.15, BIG, BIG, BIG)]


PATTERNS = {"halves": halves, "quarters": quarters, "bands": bands, "topping": topping,
            "stripe": stripe}
PATTERNS_OF = {
    "round": ["halves", "quarters", "topping"],
    "tall": ["bands", "halves", "topping"],
    "tiered": ["bands", "quarters", "stripe"],
    "wide": ["quarters", "topping", "stripe"],
    "dome": ["halves", "bands", "stripe"],
}

# Soft icing colours, bright enough to tell apart on the turntable; none is the bare cake's
# cream, which would match an uncoloured goal vertex for free.
COLORS = [
    ("strawberry", "F7A1B5"), ("lemon", "FFE27A"), ("mint", "9FE2BF"), ("blueberry", "8FB8FF"),
    ("lavender", "C7A8F0"), ("peach", "FFC19E"), ("chocolate", "8B5A3C"), ("caramel", "D9A066"),
    ("cherry", "E63946"), ("pistachio", "B5D99C"),
]


def fmt(x):
    return f"{x:g}"


def main():
    with open(DATA / "cakeDataObj.tsv", "w") as f:
        f.write("index\tname\tcost\ticon\tIsPreunlocked\tcakeMesh\ticingNeeded\tfinalCakeYSize\n")
        for row in CAKES:
            f.write("\t".join(fmt(c) if isinstance(c, float) else str(c) for c in row) + "\n")
    with open(DATA / "cakePatternDataObj.tsv", "w") as f:
        f.write("cake\tpattern\tregion\tminX\tminY\tminZ\tmaxX\tmaxY\tmaxZ\n")
        for index, _, _, _, _, shape, _, _ in CAKES:
            for p, name in enumerate(PATTERNS_OF[shape]):
                for r, box in enumerate(PATTERNS[name](HEIGHT[shape])):
                    f.write("\t".join([str(index), str(p), str(r)] + [fmt(round(v, 3)) for v in box]) + "\n")
    with open(DATA / "cakeColorDataObj.tsv", "w") as f:
        f.write("name\tcolor\n")
        for name, hexa in COLORS:
            f.write(f"{name}\t{hexa}\n")


if __name__ == "__main__":
    main()
