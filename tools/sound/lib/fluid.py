"""Renders a MIDI score with fluidsynth and the General MIDI sound font Debian ships."""
import subprocess

from .dsp import RATE

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def render(midi_path, wav_path, gain=0.5, reverb=False):
    """Float WAV at RATE. Chorus stays off: its free-running wobble would make two passes of
    the same notes differ. Room sound is added afterwards by our own reverb unless asked here."""
    subprocess.run(
        ["fluidsynth", "-q", "-n", "-i", "-r", str(RATE), "-g", str(gain),
         "-C", "0", "-R", "1" if reverb else "0", "-T", "wav", "-O", "float",
         "-F", str(wav_path), SOUND_FONT, str(midi_path)],
        check=True, stdout=subprocess.DEVNULL,
    )
