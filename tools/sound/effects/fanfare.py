"""A herald's fanfare: two natural trumpets calling in thirds over horns, a trombone and
timpani, rising to a held high chord. Rendered from a short score with the General MIDI font."""
import tempfile
from pathlib import Path

from lib import fluid, midi
from lib.dsp import reverb, room_ir
from lib.finish import read_wav

T = midi.PPQ // 3  # a triplet eighth at 120 beats a minute

# (start in triplet eighths, length in triplet eighths, pitch)
TRUMPET_1 = [(0, 1, 67), (1, 1, 67), (2, 1, 67), (3, 3, 72), (6, 1.5, 76), (7.5, 1.5, 79),
             (9, 1, 76), (10, 1, 76), (11, 1, 79), (12, 8, 84)]
TRUMPET_2 = [(0, 1, 64), (1, 1, 64), (2, 1, 64), (3, 3, 67), (6, 1.5, 72), (7.5, 1.5, 76),
             (9, 1, 72), (10, 1, 72), (11, 1, 76), (12, 8, 79)]
HORNS = [(3, 3, 60), (3, 3, 55), (6, 3, 64), (6, 3, 60), (9, 3, 62), (9, 3, 55), (12, 8, 64), (12, 8, 60), (12, 8, 67)]
TROMBONE = [(3, 3, 48), (6, 3, 48), (9, 3, 43), (12, 8, 48)]


def score(path):
    tracks = []
    for channel, program, notes, velocity, pan in [(0, 56, TRUMPET_1, 112, 52), (1, 56, TRUMPET_2, 100, 76),
                                                   (2, 60, HORNS, 84, 40), (3, 57, TROMBONE, 88, 88)]:
        track = midi.Track(channel, program, volume=110, pan=pan)
        for start, length, pitch in notes:
            # Detached articulation: each note stops a little before the next begins.
            track.note(int(start * T), int(length * T * 0.88), pitch, velocity + (8 if length >= 8 else 0))
        tracks.append(track)
    timpani = midi.Track(4, 47, volume=115, pan=64)
    timpani.note(3 * T, T * 2, 48, 110)
    timpani.note(6 * T, T, 43, 80)
    for i in range(6):  # a short roll swelling into the final stroke
        timpani.note(9 * T + i * T // 2, T // 2, 43, 55 + 9 * i)
    timpani.note(12 * T, T * 6, 48, 124)
    tracks.append(timpani)
    midi.write(path, tracks, 500000)


def render(rng):
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = Path(tmp) / "fanfare.mid", Path(tmp) / "fanfare.wav"
        score(mid)
        fluid.render(mid, wav, gain=0.6)
        x = read_wav(wav).mean(axis=1)
    return reverb(x, room_ir(rng, 1.4, brightness=5000, predelay_ms=25), wet=0.25)
