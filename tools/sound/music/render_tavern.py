"""Renders the looping tavern music to a 16-bit stereo WAV: render_tavern.py OUT.wav

The band is rendered from the score with the loop's last bars before it and its first bars
after it, and the middle pass is cut out on bar lines, so its end runs into its start exactly
as it runs into the next pass. A short crossfade from that following pass into the head
removes whatever tiny difference remains. Reverb and ambience are applied as circular
(periodic) signals of the loop's length."""
import sys
import tempfile
from pathlib import Path

import numpy as np

from lib import fluid
from lib.dsp import RATE, room_ir
from lib.finish import level_to, read_wav, write_wav
from music import arrangement
from music.ambience import tavern_ambience

SAMPLES_PER_BAR = int(round(arrangement.BAR / arrangement.midi.PPQ * arrangement.US_PER_BEAT * RATE / 1e6))
LEAD_BARS = 4
CROSSFADE = 4096
AMBIENCE_DB = -18.0  # the room sits well under the band
TARGET_LUFS, PEAK_DBFS = -17.0, -2.0


def circular_reverb(x, irs, wet):
    """Convolution reverb in which the tail of the end rings on over the start."""
    n = len(x)
    out = x.copy()
    for ch, ir in enumerate(irs):
        spectrum = np.fft.rfft(x.mean(axis=1)) * np.fft.rfft(ir, n)
        out[:, ch] += wet * np.fft.irfft(spectrum, n)
    return out


def render_band(rng):
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = Path(tmp) / "tavern.mid", Path(tmp) / "tavern.wav"
        arrangement.write_score(mid, rng, LEAD_BARS, LEAD_BARS)
        fluid.render(mid, wav, gain=0.4)
        return read_wav(wav)


def cut_loop(band):
    n = arrangement.LOOP_BARS * SAMPLES_PER_BAR
    start = LEAD_BARS * SAMPLES_PER_BAR
    loop = band[start : start + n].copy()
    following = band[start + n : start + n + CROSSFADE]
    w = (0.5 - 0.5 * np.cos(np.linspace(0, np.pi, CROSSFADE)))[:, None]
    loop[:CROSSFADE] = following * (1 - w) + loop[:CROSSFADE] * w
    return loop


def main(out_path):
    rng = np.random.default_rng(20260214)
    band = cut_loop(render_band(rng))
    n = len(band)
    room = [room_ir(rng, 1.1, brightness=3500, predelay_ms=15), room_ir(rng, 1.1, brightness=3500, predelay_ms=19)]
    band = circular_reverb(band, room, wet=0.35)
    ambience = circular_reverb(tavern_ambience(rng, n), room, wet=0.5)
    band_rms = np.sqrt(np.mean(band ** 2))
    ambience *= band_rms / np.sqrt(np.mean(ambience ** 2)) * 10 ** (AMBIENCE_DB / 20)
    mix = level_to(band + ambience, TARGET_LUFS, PEAK_DBFS)
    write_wav(out_path, mix)


if __name__ == "__main__":
    main(sys.argv[1])
