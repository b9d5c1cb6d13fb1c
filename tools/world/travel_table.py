"""Ports in catalogue order and the base sailing days between them.

The lanes are drawn so that their lengths reproduce this table exactly; the
engine derives its travel days from the lanes, so the table lives here only to
check the lanes against.
"""

PORT_ORDER = [
    "varenne", "lumeth", "kesh", "ostrava", "saffron", "tirek", "skarholm", "greywater",
    "thornwick", "highcape", "pinehaven", "marrow", "jadeport", "sarn", "qasr", "ember",
]

TRAVEL_DAYS = [
    [0, 4, 8, 3, 5, 8, 12, 10, 7, 6, 8, 6, 9, 7, 4, 2],
    [4, 0, 6, 5, 4, 6, 15, 12, 4, 4, 5, 3, 7, 5, 4, 5],
    [8, 6, 0, 8, 5, 3, 19, 16, 6, 5, 2, 3, 3, 3, 6, 9],
    [3, 5, 8, 0, 4, 8, 13, 10, 7, 7, 8, 6, 8, 7, 3, 3],
    [5, 4, 5, 4, 0, 5, 15, 13, 6, 5, 6, 5, 5, 3, 2, 5],
    [8, 6, 3, 8, 5, 0, 19, 17, 8, 6, 4, 4, 2, 3, 6, 9],
    [12, 15, 19, 13, 15, 19, 0, 3, 18, 17, 19, 17, 19, 18, 14, 12],
    [10, 12, 16, 10, 13, 17, 3, 0, 15, 14, 16, 14, 17, 15, 12, 9],
    [7, 4, 6, 7, 6, 8, 18, 15, 0, 3, 5, 4, 8, 7, 6, 7],
    [6, 4, 5, 7, 5, 6, 17, 14, 3, 0, 3, 2, 6, 6, 6, 7],
    [8, 5, 2, 8, 6, 4, 19, 16, 5, 3, 0, 3, 4, 5, 7, 8],
    [6, 3, 3, 6, 5, 4, 17, 14, 4, 2, 3, 0, 5, 4, 5, 6],
    [9, 7, 3, 8, 5, 2, 19, 17, 8, 6, 4, 5, 0, 3, 6, 9],
    [7, 5, 3, 7, 3, 3, 18, 15, 7, 6, 5, 4, 3, 0, 5, 8],
    [4, 4, 6, 3, 2, 6, 14, 12, 6, 6, 7, 5, 6, 5, 0, 4],
    [2, 5, 9, 3, 5, 9, 12, 9, 7, 7, 8, 6, 9, 8, 4, 0],
]

# The three lanes whose points are fixed by the chart-makers' own surveys.
GIVEN_LANES = {
    "varenne>lumeth": [(28.5, 60), (29.8, 61.9), (44.8, 60.9), (46.2, 57.5), (45.8, 55.5), (42.8, 53.5), (42, 51)],
    "varenne>ember": [(28.5, 60), (29.8, 61.9), (27.8, 66.9), (25.2, 69.9), (24.5, 71)],
    "kesh>skarholm": [(76.5, 38.5), (74.5, 40), (60.8, 56.5), (23.5, 77.9), (15.5, 73.9), (7.2, 63.4), (6.5, 61.9),
                      (5.5, 49.5), (7.2, 34.6), (16.2, 16.2), (25.8, 18.7), (26.5, 18.7), (27, 15.5)],
}


def pairs():
    """Every unordered pair once, a before b in catalogue order."""
    for i, a in enumerate(PORT_ORDER):
        for j in range(i + 1, len(PORT_ORDER)):
            yield i, j, a, PORT_ORDER[j]


def day_window(days):
    """Lengths [lo, hi) that give this many days (2 covers every short lane)."""
    if days == 2:
        return 0.0, 25.0
    return 10.0 * days - 5.0, 10.0 * days + 5.0
