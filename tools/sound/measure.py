"""Prints a table of figures for every MP3 in a folder: measure.py DIR

Each file is decoded gaplessly with mpg123; figures are duration, sample peak, RMS and
integrated loudness (BS.1770, each channel as is), and how long each end stays below -50 dBFS."""
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

from lib.dsp import RATE
from lib.finish import read_wav
from lib.loudness import integrated_lufs

QUIET_DBFS = -50.0


def db(v):
    return 20 * np.log10(max(v, 1e-12))


def edge_silence(x):
    level = np.abs(x) if x.ndim == 1 else np.abs(x).max(axis=1)
    loud = np.nonzero(level > 10 ** (QUIET_DBFS / 20))[0]
    if len(loud) == 0:
        return len(x) / RATE, len(x) / RATE
    return loud[0] / RATE * 1000, (len(x) - 1 - loud[-1]) / RATE * 1000


def figures(mp3):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run(["mpg123", "-q", "-w", str(wav), str(mp3)], check=True)
        x = read_wav(wav)
    lead, trail = edge_silence(x)
    return {
        "seconds": len(x) / RATE,
        "peak": db(np.max(np.abs(x))),
        "rms": db(np.sqrt(np.mean(x ** 2))),
        "lufs": integrated_lufs(x, RATE),
        "lead_ms": lead,
        "trail_ms": trail,
        "channels": 1 if x.ndim == 1 else x.shape[1],
    }


def main(folder):
    print(f"{'file':<16}{'ch':>3}{'seconds':>9}{'peak dBFS':>11}{'RMS dBFS':>10}{'LUFS':>7}{'lead ms':>9}{'trail ms':>9}")
    for mp3 in sorted(Path(folder).glob("*.mp3")):
        f = figures(mp3)
        print(f"{mp3.name:<16}{f['channels']:>3}{f['seconds']:>9.3f}{f['peak']:>11.2f}{f['rms']:>10.2f}"
              f"{f['lufs']:>7.1f}{f['lead_ms']:>9.1f}{f['trail_ms']:>9.1f}")


if __name__ == "__main__":
    main(sys.argv[1])
