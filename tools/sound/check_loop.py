"""Checks that the encoded music loops without a seam: check_loop.py SOURCE.wav MUSIC.mp3

Decodes the MP3 the way a gapless player does (mpg123 honours the encoder delay and padding
recorded in the LAME header), then checks that
  - the decoded length is exactly the loop's length, so nothing is added at either end;
  - the decoded audio lines up with the source from its first sample;
  - the jump from the last sample back to the first is no bigger than ordinary sample steps;
  - played around the loop point, the high-frequency energy shows no click.
Prints the figures and exits non-zero when a check fails."""
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np
from scipy import signal

from lib.dsp import RATE
from lib.finish import read_wav


def decode(mp3):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run(["mpg123", "-q", "-w", str(wav), str(mp3)], check=True)
        return read_wav(wav)


def best_offset(a, b, span=2000):
    """The shift of b against a (in samples) that matches best over the first second."""
    a, b = a[:RATE].mean(axis=1), b[: RATE + span].mean(axis=1)
    scores = [np.dot(a, b[k : k + len(a)]) for k in range(span)]
    return int(np.argmax(scores))


def click_rank(x, window=256):
    """Percentile of the window that straddles the loop point among all windows, by energy
    above 6 kHz, with the loop rotated so the seam sits mid-file."""
    rolled = np.roll(x.mean(axis=1), len(x) // 2)
    hp = signal.sosfilt(signal.butter(4, 6000, "highpass", fs=RATE, output="sos"), rolled)
    seam = len(x) // 2
    energies = np.add.reduceat(hp ** 2, np.arange(0, len(hp), window))
    seam_energy = np.sum(hp[seam - window // 2 : seam + window // 2] ** 2)
    return 100.0 * np.mean(energies < seam_energy)


def main(source_wav, mp3):
    source, decoded = read_wav(source_wav), decode(mp3)
    failures = []
    print(f"loop length: source {len(source)} samples, decoded {len(decoded)} samples ({len(decoded) / RATE:.3f} s)")
    if len(decoded) != len(source):
        failures.append("decoded length differs from the source")
    offset = best_offset(source, decoded)
    print(f"alignment offset: {offset} samples")
    if offset != 0:
        failures.append("decoded audio is shifted against the source")
    n = min(len(source), len(decoded))
    err = decoded[:n] - source[:n]
    for name, part in (("head", slice(0, RATE)), ("tail", slice(n - RATE, n))):
        snr = 10 * np.log10(np.sum(source[part] ** 2) / np.sum(err[part] ** 2))
        print(f"codec SNR at the {name}: {snr:.1f} dB")
    steps = np.abs(np.diff(decoded, axis=0)).max(axis=1)
    seam_step = np.abs(decoded[0] - decoded[-1]).max()
    p99 = np.percentile(steps, 99)
    print(f"seam step {seam_step:.5f}; ordinary steps: median {np.median(steps):.5f}, 99th percentile {p99:.5f}")
    if seam_step > p99:
        failures.append("the jump at the loop point is larger than 99% of ordinary sample steps")
    rank = click_rank(decoded)
    print(f"high-frequency energy at the loop point: percentile {rank:.1f} of all 256-sample windows")
    if rank > 99.5:
        failures.append("the loop point stands out as a click")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
