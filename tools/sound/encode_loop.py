"""Encodes a seamless music loop to MP3: encode_loop.py LOOP.wav OUT.mp3 [KBPS]

An MP3 encoder sees a hard start and a hard stop at the ends of its input, and the frames there
pick up coding noise that no longer matches across the loop point. So the loop is encoded with
its own last samples before it and its first samples after it, and the gapless header (the
encoder delay and padding in LAME's Info frame) is rewritten to tell the decoder to drop exactly
those extra samples. A gapless player then plays precisely the loop, and the frames on either
side of the loop point were coded from continuous music."""
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

from lib.finish import read_wav, write_wav

WRAP = 2048  # samples of wrapped audio on each side; delay and padding must stay under 4096
SIDE_INFO = {True: 17, False: 32}  # bytes after the header, MPEG-1 mono / stereo


def crc16(data):
    """CRC-16/ARC, which guards the first 190 bytes of LAME's Info frame."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lame_tag_offset(mp3, mono):
    """Byte offset of the "LAME" tag inside the first (Info) frame."""
    info = 4 + SIDE_INFO[mono]
    assert mp3[info : info + 4] in (b"Info", b"Xing"), "encoder wrote no Info frame"
    flags = int.from_bytes(mp3[info + 4 : info + 8], "big")
    at = info + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    assert mp3[at : at + 4] == b"LAME", "encoder wrote no LAME tag"
    return at


def add_to_gapless_header(mp3, extra_delay, extra_padding, mono):
    """Adds to the delay and padding recorded in the LAME tag and refreshes the tag's CRC."""
    mp3 = bytearray(mp3)
    assert crc16(mp3[:190]) == int.from_bytes(mp3[190:192], "big"), "unexpected LAME tag layout"
    at = lame_tag_offset(mp3, mono) + 21
    packed = int.from_bytes(mp3[at : at + 3], "big")
    delay, padding = (packed >> 12) + extra_delay, (packed & 0xFFF) + extra_padding
    assert delay < 4096 and padding < 4096, "delay or padding too large for the header"
    mp3[at : at + 3] = ((delay << 12) | padding).to_bytes(3, "big")
    mp3[190:192] = crc16(mp3[:190]).to_bytes(2, "big")
    return bytes(mp3)


def main(loop_wav, out_mp3, kbps=128):
    loop = read_wav(loop_wav)
    mono = loop.ndim == 1
    wrapped = np.concatenate([loop[-WRAP:], loop, loop[:WRAP]])
    with tempfile.TemporaryDirectory() as tmp:
        wav, mp3 = Path(tmp) / "wrapped.wav", Path(tmp) / "wrapped.mp3"
        write_wav(wav, wrapped, dither=False)  # already 16-bit samples: copy them exactly
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", str(kbps),
                        "-m", "m" if mono else "j", str(wav), str(mp3)], check=True)
        data = mp3.read_bytes()
    Path(out_mp3).write_bytes(add_to_gapless_header(data, WRAP, WRAP, mono))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], *(int(a) for a in sys.argv[3:]))
