"""The tavern around the band, built as loops of exactly the music's length: a murmur of
talk, a crackling hearth and the odd knock of a tankard. Anything that runs past the end
continues from the start, so the ambience has no seam either."""
import numpy as np
from scipy import signal

from lib.dsp import RATE, place_wrapped, resonators, samples
from effects.metal import coin_strike
from effects.wood import knock

# Rough formants (Hz) of a few vowels, for the murmur's syllables.
VOWELS = [(730, 1090, 2440), (530, 1840, 2480), (270, 2290, 3010), (570, 840, 2410),
          (300, 870, 2240), (500, 1500, 2500), (660, 1720, 2410)]


def circular_filter(x, sos):
    """Filters a looping buffer: run it over two copies and keep the second, so the start
    already carries the filter's memory of the end."""
    y = signal.sosfilt(sos, np.concatenate([x, x]), axis=0)
    return y[len(x):]


def pan_gains(pan):
    """Equal-power pan, pan in -1 (left) .. 1 (right)."""
    angle = (pan + 1) * np.pi / 4
    return np.cos(angle), np.sin(angle)


def syllable(rng, f0, secs, vowel):
    """One voiced syllable: a glottal buzz with a falling pitch through three formants,
    sometimes begun with a breath of consonant noise."""
    n = samples(secs)
    pitch = f0 * np.linspace(rng.uniform(1.0, 1.15), rng.uniform(0.85, 1.0), n)
    buzz = 2 * (np.cumsum(pitch / RATE) % 1.0) - 1
    f1, f2, f3 = (f * rng.uniform(0.92, 1.08) for f in vowel)
    voice = resonators(buzz, [f1, f2, f3], [0.03, 0.025, 0.02], [1.0, 0.6, 0.3])
    env = np.sin(np.linspace(0, np.pi, n)) ** 0.7
    out = voice * env
    if rng.random() < 0.5:
        k = samples(rng.uniform(0.03, 0.07))
        hiss = signal.sosfilt(signal.butter(2, [2500, 6000], "bandpass", fs=RATE, output="sos"), rng.standard_normal(k))
        out[:k] += 0.08 * hiss * np.hanning(k) * np.max(np.abs(voice))
    return out


def murmur(rng, n, talkers=11):
    """Several people talking at tables around the room, none of them near."""
    out = np.zeros((n, 2))
    for _ in range(talkers):
        f0 = rng.choice([rng.uniform(95, 140), rng.uniform(175, 235)], p=[0.6, 0.4])
        gains = pan_gains(rng.uniform(-0.8, 0.8))
        level = rng.uniform(0.4, 1.0)
        voice = np.zeros(n)
        t = rng.uniform(0, 3.0)
        while t < n / RATE:
            utterance_end = t + rng.uniform(0.8, 3.5)
            while t < utterance_end:
                secs = rng.uniform(0.11, 0.26)
                place_wrapped(voice, syllable(rng, f0, secs, VOWELS[rng.integers(len(VOWELS))]),
                              samples(t), rng.uniform(0.5, 1.0))
                t += secs * rng.uniform(0.85, 1.1)
            t += rng.uniform(0.4, 3.0)
        # Farther voices lose their brightness.
        voice = circular_filter(voice, signal.butter(2, rng.uniform(1400, 2600), "lowpass", fs=RATE, output="sos"))
        voice /= np.sqrt(np.mean(voice ** 2)) + 1e-12
        out[:, 0] += level * gains[0] * voice
        out[:, 1] += level * gains[1] * voice
    return out


def hearth(rng, n):
    """Wood burning in the fireplace to the left: a faint low flutter of flame and sparse pops."""
    out = np.zeros((n, 2))
    t = 0.0
    while True:
        t += rng.exponential(1 / 5.0)
        if t >= n / RATE:
            break
        exc = np.zeros(samples(0.03))
        exc[0] = rng.lognormal(0, 1.1)
        f = np.exp(rng.uniform(np.log(900), np.log(4500)))
        pop = resonators(exc, [f, f * 1.7], [0.006, 0.004], [1.0, 0.5])
        left, right = pan_gains(rng.uniform(-0.9, -0.5))
        place_wrapped(out[:, 0], pop, samples(t), left)
        place_wrapped(out[:, 1], pop, samples(t), right)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    roar = np.fft.irfft(spectrum / (1 + (f / 120) ** 2), n)  # periodic by construction
    roar /= np.std(roar)
    out[:, 0] += 0.004 * roar
    out[:, 1] += 0.002 * roar
    return out / (np.max(np.abs(out)) + 1e-12)


def table_sounds(rng, n):
    """Now and then a tankard set down, a pewter clink, or two mugs raised together."""
    out = np.zeros((n, 2))
    t = rng.uniform(2, 6)
    while t < n / RATE:
        kind = rng.integers(3)
        if kind == 0:
            sound = knock(rng, [260, 530, 880, 1340], [0.07, 0.05, 0.04, 0.03], [1, 0.7, 0.4, 0.2], secs=0.3, hardness_ms=0.8)
        elif kind == 1:
            sound = coin_strike(rng, rng.uniform(1300, 1800), 1.0, t60=0.35, secs=0.6)
        else:
            a = coin_strike(rng, rng.uniform(1300, 1700), 1.0, t60=0.3, secs=0.6)
            sound = a + np.roll(coin_strike(rng, rng.uniform(1500, 1900), 0.8, t60=0.3, secs=0.6), samples(0.025))
        sound = sound / (np.max(np.abs(sound)) + 1e-12) * rng.uniform(0.4, 1.0)
        left, right = pan_gains(rng.uniform(-0.9, 0.9))
        place_wrapped(out[:, 0], sound, samples(t), left)
        place_wrapped(out[:, 1], sound, samples(t), right)
        t += rng.uniform(4, 11)
    return out


def tavern_ambience(rng, n):
    """The three layers, levelled against each other; the caller sets the level under the music."""
    talk = murmur(rng, n)
    talk /= np.sqrt(np.mean(talk ** 2))
    return talk * 1.0 + hearth(rng, n) * 2.5 + table_sounds(rng, n) * 1.2
