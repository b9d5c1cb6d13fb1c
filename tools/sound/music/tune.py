"""The tavern jig in D: an eight-bar A part and an eight-bar B part in 6/8, with the chord
under each half bar. Notes are (MIDI pitch or None for a rest, length in eighths)."""

PART_A = [
    [(62, 1), (66, 1), (69, 1), (74, 1), (69, 1), (66, 1)],
    [(67, 1), (71, 1), (74, 1), (71, 1), (69, 1), (67, 1)],
    [(66, 1), (69, 1), (74, 1), (78, 1), (76, 1), (74, 1)],
    [(76, 2), (73, 1), (69, 3)],
    [(62, 1), (66, 1), (69, 1), (74, 1), (69, 1), (66, 1)],
    [(67, 1), (71, 1), (74, 1), (79, 1), (78, 1), (76, 1)],
    [(78, 1), (74, 1), (71, 1), (69, 1), (66, 1), (64, 1)],
    [(62, 2), (66, 1), (62, 3)],
]

PART_B = [
    [(78, 1), (81, 1), (78, 1), (76, 1), (81, 1), (76, 1)],
    [(74, 1), (78, 1), (74, 1), (73, 1), (76, 1), (73, 1)],
    [(71, 1), (74, 1), (71, 1), (69, 1), (74, 1), (66, 1)],
    [(67, 1), (71, 1), (76, 1), (73, 2), (69, 1)],
    [(78, 1), (81, 1), (78, 1), (76, 1), (81, 1), (76, 1)],
    [(74, 1), (78, 1), (81, 1), (83, 1), (81, 1), (79, 1)],
    [(78, 1), (76, 1), (74, 1), (76, 1), (73, 1), (69, 1)],
    [(74, 2), (69, 1), (74, 3)],
]

# Chord names for each half bar (a dotted quarter).
CHORDS_A = [("D", "D"), ("G", "G"), ("D", "D"), ("A", "A"), ("D", "D"), ("G", "G"), ("Bm", "A"), ("D", "D")]
CHORDS_B = [("D", "A"), ("D", "A"), ("G", "D"), ("Em", "A"), ("D", "A"), ("D", "G"), ("D", "A"), ("D", "D")]

# Root (in the lute's low register) and whether the third is minor.
CHORD_ROOTS = {"D": (50, False), "G": (55, False), "A": (45, False), "Bm": (47, True), "Em": (52, True)}

D_MAJOR = [2, 4, 6, 7, 9, 11, 1]  # pitch classes of the scale, from D


def diatonic_below(pitch, steps=2):
    """The note `steps` scale degrees below `pitch` in D major: a third below for steps=2."""
    p = pitch - 1
    while steps:
        if p % 12 in D_MAJOR:
            steps -= 1
            if steps == 0:
                return p
        p -= 1
    return p
