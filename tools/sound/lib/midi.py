"""A minimal Standard MIDI File (format 1) writer: enough for scores rendered by fluidsynth."""
import struct

PPQ = 480  # ticks per quarter note


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


class Track:
    """Events at absolute ticks; note() adds an on/off pair."""

    def __init__(self, channel=0, program=None, volume=100, pan=64):
        self.channel = channel
        self.events = []  # (tick, order, bytes): offs sort before ons at the same tick
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.control(0, 7, volume)
        self.control(0, 10, pan)

    def control(self, tick, number, value):
        self.events.append((tick, 0, bytes([0xB0 | self.channel, number, value])))

    def note(self, tick, length, pitch, velocity):
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))

    def chunk(self):
        data, last = b"", 0
        for tick, _, event in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += _varlen(tick - last) + event
            last = tick
        data += _varlen(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


def write(path, tracks, us_per_quarter, numerator=4, denominator_pow=2):
    """Writes a tempo track followed by the given tracks."""
    tempo = b"\x00\xff\x51\x03" + us_per_quarter.to_bytes(3, "big")
    meter = b"\x00\xff\x58\x04" + bytes([numerator, denominator_pow, 24, 8])
    head = tempo + meter + b"\x00\xff\x2f\x00"
    chunks = [b"MTrk" + struct.pack(">I", len(head)) + head] + [t.chunk() for t in tracks]
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ) + b"".join(chunks))
