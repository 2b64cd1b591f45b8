#!/usr/bin/env python3
"""Synthesises the game's sound effects (content/sounds/*.wav).

Standard library only: each effect is a few sine partials or a tone with a handful of
harmonics under a short envelope, faded in and out so it never clicks, normalised to a
peak of -6 dBFS and written as a mono 16-bit WAV. The output is the same on every run;
the WAVs are committed next to this script's output folder:

    python3 scripts/make_sounds.py            # writes content/sounds/
    python3 scripts/make_sounds.py OUT_DIR
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK_DB = -6.0
FADE_IN = 0.004  # seconds
FADE_OUT = 0.02
VOICE_RELEASE = 0.008  # every voice ends on a short fade, not a cut


def note(name):
    """Frequency of a note like "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2.0 ** (semis / 12.0 + int(rest) - 4)


class Track:
    """A buffer of float samples that voices are added into."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def add(self, start, length, wave_at, envelope):
        """Adds wave_at(t) * envelope(t) from `start` for `length` seconds."""
        first = int(start * RATE)
        count = min(int(length * RATE), len(self.samples) - first)
        release = int(VOICE_RELEASE * RATE)
        for i in range(count):
            t = i / RATE
            tail = min(1.0, (count - 1 - i) / release)
            self.samples[first + i] += wave_at(t) * envelope(t) * tail

    def finish(self, peak_db=PEAK_DB):
        """Fades both ends to silence and scales the loudest sample to the peak."""
        n = len(self.samples)
        fade_in = int(FADE_IN * RATE)
        fade_out = int(FADE_OUT * RATE)
        for i in range(min(fade_in, n)):
            self.samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
        for i in range(min(fade_out, n)):
            self.samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
        loudest = max(abs(s) for s in self.samples) or 1.0
        scale = 10.0 ** (peak_db / 20.0) / loudest
        return [s * scale for s in self.samples]


# ---------------------------------------------------------------- building blocks


def decay(rate):
    return lambda t: math.exp(-rate * t)


def attack_decay(attack, rate):
    return lambda t: (t / attack if t < attack else math.exp(-rate * (t - attack)))


def glide(f0, f1, seconds):
    """Phase of a tone whose frequency slides exponentially from f0 to f1 over `seconds`."""
    k = math.log(f1 / f0) / seconds

    def phase(t):
        if t < seconds:
            return 2.0 * math.pi * f0 * (math.exp(k * t) - 1.0) / k
        return 2.0 * math.pi * (f0 * (math.exp(k * seconds) - 1.0) / k + f1 * (t - seconds))

    return phase


def tone(freq, harmonics=(1.0,)):
    """A steady tone: harmonic n at amplitude harmonics[n-1]."""
    return lambda t: sum(a * math.sin(2.0 * math.pi * freq * (n + 1) * t) for n, a in enumerate(harmonics))


def swept(phase, harmonics=(1.0,)):
    return lambda t: sum(a * math.sin((n + 1) * phase(t)) for n, a in enumerate(harmonics))


def bell(freq, partials):
    """Inharmonic partials (ratio, amplitude, decay rate), each ringing down on its own."""
    return lambda t: sum(a * math.exp(-r * t) * math.sin(2.0 * math.pi * freq * ratio * t) for ratio, a, r in partials)


class Noise:
    """A fixed pseudo-random sequence, so the files come out the same every run."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self, _t):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


# ---------------------------------------------------------------- the effects


def pick_up():
    # A soft blip that rises: an item lands on the stack.
    t = Track(0.13)
    t.add(0.0, 0.13, swept(glide(620.0, 1040.0, 0.05), (1.0, 0.18)), attack_decay(0.004, 34.0))
    return t.finish()


def drop():
    # A low wooden thunk: an item handed over.
    t = Track(0.2)
    t.add(0.0, 0.2, swept(glide(240.0, 105.0, 0.08), (1.0, 0.3, 0.1)), attack_decay(0.003, 26.0))
    noise = Noise(7)
    t.add(0.0, 0.02, noise, decay(220.0))
    return t.finish()


def cash():
    # Two-tone coin: a short first strike, then the higher one rings.
    t = Track(0.5)
    coin = [(1.0, 1.0, 9.0), (2.76, 0.25, 22.0), (5.4, 0.08, 40.0)]
    t.add(0.0, 0.09, bell(note("E6"), coin), attack_decay(0.002, 30.0))
    t.add(0.075, 0.425, bell(note("A6"), coin), attack_decay(0.002, 7.0))
    return t.finish()


def unlock():
    # A rising major arpeggio: something new opened.
    t = Track(0.7)
    voice = (1.0, 0.3, 0.12)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        start = i * 0.09
        rate = 9.0 if i == 3 else 14.0
        t.add(start, 0.7 - start, tone(note(name), voice), attack_decay(0.005, rate))
    return t.finish()


def upgrade():
    # A bright upward sweep ending in a sparkle: the player got better at something.
    t = Track(0.6)
    t.add(0.0, 0.42, swept(glide(330.0, 1320.0, 0.38), (1.0, 0.45, 0.3, 0.2, 0.12)),
          lambda s: min(1.0, s / 0.03) * (1.0 - 0.6 * s / 0.42))
    sparkle = [(1.0, 1.0, 10.0), (2.0, 0.35, 14.0), (3.0, 0.15, 20.0)]
    t.add(0.36, 0.24, bell(note("E6"), sparkle), attack_decay(0.003, 6.0))
    return t.finish()


def machine_done():
    # A small bell: a machine finished an item. It comes often, so it stays a little softer.
    t = Track(0.8)
    t.add(0.0, 0.8, bell(note("G5"), [(1.0, 1.0, 5.0), (2.0, 0.45, 7.0), (2.76, 0.3, 11.0), (5.4, 0.12, 18.0)]),
          attack_decay(0.002, 0.5))
    return t.finish(PEAK_DB - 3.0)


def stack_full():
    # Two short low bonks: no room for more.
    t = Track(0.26)
    voice = (1.0, 0.0, 0.3, 0.0, 0.12)
    for start, f0 in ((0.0, 196.0), (0.12, 165.0)):
        t.add(start, 0.12, swept(glide(f0, f0 * 0.9, 0.1), voice), attack_decay(0.004, 22.0))
    return t.finish()


def win():
    # A short fanfare: three pick-up notes and a held chord.
    t = Track(1.7)
    brass = (1.0, 0.55, 0.35, 0.22, 0.12, 0.06)
    for i, name in enumerate(["G4", "C5", "E5"]):
        t.add(i * 0.13, 0.14, tone(note(name), brass), attack_decay(0.012, 10.0))
    for name in ("C5", "E5", "G5", "C6"):
        t.add(0.39, 1.31, tone(note(name), brass),
              lambda s: min(1.0, s / 0.02) * math.exp(-2.2 * s))
    return t.finish()


SOUNDS = {"pick_up": pick_up, "drop": drop, "cash": cash, "unlock": unlock, "upgrade": upgrade,
          "machine_done": machine_done, "stack_full": stack_full, "win": win}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        path = os.path.join(out, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.relpath(path)}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
