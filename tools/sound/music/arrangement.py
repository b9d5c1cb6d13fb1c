"""Five rounds of the jig (A A B B each) for a small tavern band: recorder, fiddle, dulcimer,
lute, a low drone and a hand drum with tambourine. One round flows into the next, and the last
into the first, so the whole piece can repeat for ever."""
import numpy as np

from lib import midi
from .tune import CHORD_ROOTS, CHORDS_A, CHORDS_B, PART_A, PART_B, diatonic_below

# The MIDI "quarter" is the dotted quarter of 6/8: 640 ms, so a bar is exactly 1.28 s
# (56448 samples at 44.1 kHz, a whole number of milliseconds and of 64-sample synth blocks,
# which keeps every repeat of a note rendered identically).
US_PER_BEAT = 640000
EIGHTH = midi.PPQ // 3
BAR = 6 * EIGHTH
BARS_PER_ROUND = 32
ROUNDS = 5
LOOP_BARS = BARS_PER_ROUND * ROUNDS

RECORDER, FIDDLE, DULCIMER, LUTE, DRONE = 74, 110, 15, 24, 42
DRUMS = 9
LOW_CONGA, HIGH_CONGA_OPEN, HIGH_CONGA_MUTE, TAMBOURINE = 64, 63, 62, 54

# Who plays the tune in each round, for the A and the B strains: (program, octave shift, level).
LEADS = [
    {"A": [(RECORDER, 0, 1.0)], "B": [(RECORDER, 0, 1.0)]},
    {"A": [(FIDDLE, 0, 1.0)], "B": [(FIDDLE, 0, 1.0), (RECORDER, 0, 0.75)]},
    {"A": [(DULCIMER, 0, 1.0)], "B": [(DULCIMER, 0, 0.9), (RECORDER, -12, 0.6)]},
    {"A": [(RECORDER, 0, 0.9), (FIDDLE, -12, 0.8)], "B": [(FIDDLE, 0, 1.0), (RECORDER, 0, 0.8)]},
    {"A": [(FIDDLE, 0, 1.0), (RECORDER, 0, 0.8)], "B": [(FIDDLE, 0, 1.0), (RECORDER, 0, 0.85)]},
]
# Instruments that take the harmony a third below in a B strain rather than the tune.
HARMONY = {(1, RECORDER), (3, RECORDER), (4, RECORDER)}
TAMBOURINE_ROUNDS = {1, 3, 4}
LIGHT_DRUM_ROUNDS = {2}

# program: (MIDI channel, pan, channel volume); the sound font's recorder is much louder than its fiddle.
CHANNELS = {RECORDER: (0, 58, 84), FIDDLE: (1, 78, 104), DULCIMER: (2, 70, 108), LUTE: (3, 46, 100), DRONE: (4, 64, 96)}


def strains():
    """(round, strain name, bar number from the loop start) for every 8-bar strain."""
    bar = 0
    for rnd in range(ROUNDS):
        for name in "AABB":
            yield rnd, name, bar
            bar += 8


def humanise(rng, tick):
    return max(0, tick + int(rng.integers(-5, 6)))


def lead_notes(rng):
    notes = {program: [] for program in (RECORDER, FIDDLE, DULCIMER)}
    for rnd, name, first_bar in strains():
        part = PART_A if name == "A" else PART_B
        for program, shift, level in LEADS[rnd][name]:
            harmony = name == "B" and (rnd, program) in HARMONY
            for b, bar in enumerate(part):
                tick = (first_bar + b) * BAR
                for pitch, length in bar:
                    accent = 14 if tick % (3 * EIGHTH) == 0 else 0
                    if pitch is not None:
                        p = diatonic_below(pitch) if harmony else pitch
                        velocity = (72 + accent + rng.integers(-6, 7)) * level
                        notes[program].append((humanise(rng, tick), int(length * EIGHTH * 0.92), p + shift, velocity))
                    tick += length * EIGHTH
    return notes


def lute_notes(rng):
    """Arpeggios on the half bar, strummed chords in the quiet third round."""
    out = []
    for rnd, name, first_bar in strains():
        chords = CHORDS_A if name == "A" else CHORDS_B
        for b, halves in enumerate(chords):
            for h, chord in enumerate(halves):
                root, minor = CHORD_ROOTS[chord]
                third = root + 12 + (3 if minor else 4)
                tick = (first_bar + b) * BAR + h * 3 * EIGHTH
                if rnd == 2:
                    for k, p in enumerate([root, root + 7, third]):
                        out.append((tick + 12 * k, 3 * EIGHTH - 20, p, 62 + rng.integers(-4, 5)))
                else:
                    for k, p in enumerate([root, root + 7, third]):
                        out.append((humanise(rng, tick + k * EIGHTH), int(EIGHTH * 1.8), p, (68 if k == 0 else 56) + rng.integers(-5, 6)))
    return out


def drone_notes():
    """A soft open fifth on D, renewed every two bars like a hurdy-gurdy's drone strings."""
    out = []
    for bar in range(0, LOOP_BARS, 2):
        for p in (38, 45):
            out.append((bar * BAR, 2 * BAR - 30, p, 46))
    return out


def drum_notes(rng):
    out = []
    for rnd, _, first_bar in strains():
        for b in range(8):
            tick = (first_bar + b) * BAR
            hits = [(0, LOW_CONGA, 84)] if rnd in LIGHT_DRUM_ROUNDS else [
                (0, LOW_CONGA, 86), (2, HIGH_CONGA_OPEN, 52), (3, HIGH_CONGA_MUTE, 66), (5, HIGH_CONGA_OPEN, 48)]
            if rnd in TAMBOURINE_ROUNDS:
                hits += [(0, TAMBOURINE, 52), (3, TAMBOURINE, 44)]
            for eighth, pitch, velocity in hits:
                out.append((humanise(rng, tick + eighth * EIGHTH), EIGHTH, pitch, velocity + rng.integers(-6, 7)))
    return out


def loop_parts(rng):
    """Every note of one pass through the loop:
    {(channel, program, pan, volume): [(tick, length, pitch, velocity)]}."""
    parts = {}
    for program, notes in lead_notes(rng).items():
        parts[(CHANNELS[program][0], program, *CHANNELS[program][1:])] = notes
    parts[(CHANNELS[LUTE][0], LUTE, *CHANNELS[LUTE][1:])] = lute_notes(rng)
    parts[(CHANNELS[DRONE][0], DRONE, *CHANNELS[DRONE][1:])] = drone_notes()
    parts[(DRUMS, None, 64, 100)] = drum_notes(rng)
    return parts


def write_score(path, rng, lead_in_bars, lead_out_bars):
    """The loop played once in full, preceded by its own last bars and followed by its first bars,
    so that the middle pass hears exactly what surrounds it when the piece repeats.
    Returns the tick at which the middle pass starts."""
    loop_ticks = LOOP_BARS * BAR
    window_start = loop_ticks - lead_in_bars * BAR
    window_end = 2 * loop_ticks + lead_out_bars * BAR
    tracks = []
    for (channel, program, pan, volume), notes in loop_parts(rng).items():
        track = midi.Track(channel, program, volume=volume, pan=pan)
        for first_tick in (0, loop_ticks, 2 * loop_ticks):
            for tick, length, pitch, velocity in notes:
                t = first_tick + tick
                if window_start <= t < window_end:
                    track.note(t - window_start, length, int(pitch), int(np.clip(velocity, 1, 127)))
        tracks.append(track)
    midi.write(path, tracks, US_PER_BEAT, numerator=6, denominator_pow=3)
    return lead_in_bars * BAR
