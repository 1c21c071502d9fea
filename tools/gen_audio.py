#!/usr/bin/env python3
"""Writes the game's sounds, assets/Audio/<clip>.wav, and their lengths, assets/Audio/clips.json.

Everything is synthesised here from notes and noise (standard library only, a fixed random seed, so
the output is the same on every run): short effects, two jingles and two music loops. The loops
wrap their note tails around to their start, so they repeat without a seam. Files are 22,050 Hz
mono 16-bit WAV; SDL_mixer converts them to the device's format. Run from the source tree:

    python3 tools/gen_audio.py
"""
import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Audio")
rng = random.Random(1234)


def hz(note):
    """A note name like 'A4', 'C#5' or 'Bb3' to its frequency."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = names[note[0]]
    rest = note[1:]
    if rest[0] == "#":
        n += 1
        rest = rest[1:]
    elif rest[0] == "b":
        n -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + n
    return 440.0 * 2 ** ((midi - 69) / 12)


class Track:
    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.s = [0.0] * self.n
        self.loop = loop

    def add(self, i, v):
        if self.loop:
            self.s[i % self.n] += v
        elif 0 <= i < self.n:
            self.s[i] += v

    def tone(self, start, length, freq, amp, wave_kind="sine", attack=0.005, decay=4.0, sweep=0.0, vibrato=0.0):
        """A note with a fast attack and an exponential decay; sweep multiplies the pitch over the note."""
        i0 = int(start * RATE)
        count = int(length * RATE)
        phase = 0.0
        for k in range(count):
            t = k / RATE
            f = freq * (1 + sweep * t / length) * (1 + vibrato * math.sin(2 * math.pi * 5 * t))
            phase += 2 * math.pi * f / RATE
            if wave_kind == "sine":
                w = math.sin(phase)
            elif wave_kind == "bell":
                w = math.sin(phase) + 0.35 * math.sin(2.76 * phase) + 0.2 * math.sin(5.4 * phase)
            elif wave_kind == "soft":  # a few harmonics, gentle
                w = math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)
            elif wave_kind == "square":
                w = 0.6 * (1 if math.sin(phase) >= 0 else -1) + 0.4 * math.sin(phase)
            else:  # triangle
                w = 2 / math.pi * math.asin(math.sin(phase))
            env = min(1.0, t / attack) * math.exp(-decay * t / length) * min(1.0, (length - t) / 0.01)
            self.add(i0 + k, amp * env * w)

    def noise(self, start, length, amp, decay=6.0, smooth=0.0, attack=0.002):
        """A burst of noise; smooth (0..1) dulls it (a one-pole low-pass)."""
        i0 = int(start * RATE)
        count = int(length * RATE)
        last = 0.0
        for k in range(count):
            t = k / RATE
            x = rng.uniform(-1, 1)
            last = smooth * last + (1 - smooth) * x
            env = min(1.0, t / attack) * math.exp(-decay * t / length) * min(1.0, (length - t) / 0.005)
            self.add(i0 + k, amp * env * last)

    def samples(self, peak=0.8):
        top = max(1e-9, max(abs(v) for v in self.s))
        g = min(1.0, peak / top)
        return [v * g for v in self.s]


def write(name, track, peak=0.8):
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in track.samples(peak))
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    return track.n / RATE


# ---------------------------------------------------------------- effects

def notes(seconds, played):
    """A clip of notes alone, each (start, length, frequency, amplitude, kind[, decay[, sweep[, vibrato]]])."""
    t = Track(seconds)
    for n in played:
        t.tone(*n[:5], **dict(zip(("decay", "sweep", "vibrato"), n[5:])))
    return t


# The clips made of notes alone: name, length in seconds, notes.
NOTE_CLIPS = [
    ("click", 0.06, [(0, 0.06, 1300, 0.6, "soft", 6)]),
    ("pop", 0.14, [(0, 0.14, 320, 0.7, "sine", 5, 1.8)]),
    ("popup", 0.2, [(0, 0.1, hz("C6"), 0.5, "soft"), (0.08, 0.12, hz("G6"), 0.5, "soft")]),
    ("popup_close", 0.2, [(0, 0.1, hz("G6"), 0.45, "soft"), (0.08, 0.12, hz("C6"), 0.45, "soft")]),
    ("coin", 0.35, [(0, 0.08, hz("B5"), 0.4, "square", 1), (0.07, 0.28, hz("E6"), 0.4, "square", 4)]),
    # Stations.
    ("cook_done", 0.7, [(0, 0.7, hz("A5"), 0.5, "bell", 5), (0, 0.7, hz("E6"), 0.25, "bell", 6)]),
    ("add_ingredient", 0.16, [(0, 0.16, 500, 0.6, "sine", 6, -0.5)]),
    # The serve: a bright bell, higher than anything else the game plays.
    ("serve", 0.6, [(0, 0.6, hz("E7"), 0.5, "sine", 4), (0.05, 0.55, hz("B7"), 0.35, "sine", 4)]),
    # Customers.
    ("customer_appear", 0.5, [(0, 0.3, hz("G5"), 0.45, "bell", 4), (0.15, 0.35, hz("D5"), 0.45, "bell", 4)]),
    ("customer_happy", 0.45, [(k * 0.08, 0.2, hz(n), 0.4, "soft", 4) for k, n in enumerate(("C5", "E5", "G5", "C6"))]),
    ("customer_angry", 0.5, [(0, 0.5, hz("D3"), 0.5, "square", 2, 0.0, 0.03)]),
    ("customer_sad", 0.6, [(0, 0.3, hz("E4"), 0.4, "soft", 2), (0.25, 0.35, hz("C4"), 0.4, "soft", 3)]),
    # Combos: longer and higher each step.
] + [
    (f"combo_{len(chord)}", 0.12 * len(chord) + 0.3, [(k * 0.1, 0.3, hz(n), 0.4, "square", 5) for k, n in enumerate(chord)])
    for chord in (("C5", "E5", "G5"), ("D5", "F#5", "A5", "D6"), ("E5", "G#5", "B5", "E6", "G#6"))
] + [
    ("objective_update", 0.5, [(k * 0.05, 0.2, hz("C6") * (1 + k * 0.12), 0.25, "sine", 6) for k in range(5)]),
    # A goal counted in the level's top bar: two soft rising plucks.
    ("goal_update", 0.3, [(0, 0.15, hz("A5"), 0.45, "triangle", 5), (0.08, 0.22, hz("D6"), 0.45, "triangle", 5)]),
    # Hub and popups.
    ("sfx_popup", 0.25, [(0, 0.12, hz("F5"), 0.45, "soft"), (0.09, 0.16, hz("C6"), 0.45, "soft")]),
    ("reward", 0.8, [(k * 0.07, 0.5, hz(n), 0.35, "bell", 4) for k, n in enumerate(("G5", "C6", "E6", "G6"))]),
    ("key", 0.7, [(0, 0.6, hz("D6"), 0.4, "bell", 5), (0.12, 0.55, hz("A6"), 0.3, "bell", 5)]),
    ("level_up", 1.1, [(k * 0.13, d + 0.2, hz(n), 0.4, "square", 3)
                       for k, (n, d) in enumerate((("C5", 0.15), ("E5", 0.15), ("G5", 0.15), ("C6", 0.6)))]
     + [(0.39, 0.7, hz("C4"), 0.3, "soft", 2)]),
]


def effects():
    fx = {name: notes(seconds, played) for name, seconds, played in NOTE_CLIPS}
    # The clips with noise, in this order: they draw from the one seeded random source.
    t = Track(0.3)
    t.tone(0, 0.12, 140, 0.7, "sine", decay=6, sweep=-0.4)
    t.noise(0.02, 0.25, 0.25, smooth=0.6)
    fx["cook_start"] = t
    t = Track(1.4)
    for k in range(40):  # crackles of frying
        t.noise(rng.uniform(0, 1.3), 0.03, rng.uniform(0.15, 0.4), smooth=0.2)
    t.noise(0, 1.4, 0.08, decay=0.5, smooth=0.3, attack=0.1)
    fx["sizzle"] = t
    t = Track(0.7)
    t.tone(0, 0.7, 220, 0.5, "square", decay=2, sweep=-0.5)
    t.noise(0, 0.6, 0.3, decay=3, smooth=0.5)
    fx["burn"] = t
    t = Track(0.09)
    t.tone(0, 0.09, 700, 0.6, "triangle", decay=10)
    t.noise(0, 0.03, 0.2, smooth=0.5)
    fx["tray_tap"] = t
    t = Track(0.45)
    t.tone(0, 0.25, 90, 0.6, "sine", decay=5)
    for k in range(6):
        t.noise(0.03 + k * 0.05, 0.08, 0.35 - k * 0.04, smooth=0.1)
    fx["trash"] = t
    return fx


# ---------------------------------------------------------------- jingles and music

def jingle(notes, tempo, kind, bass):
    beat = 60 / tempo
    total = sum(d for _, d in notes) * beat + 0.8
    t = Track(total)
    at = 0.0
    for n, d in notes:
        if n:
            t.tone(at, d * beat + 0.3, hz(n), 0.45, kind, decay=3)
        at += d * beat
    for n, start, d in bass:
        t.tone(start * beat, d * beat, hz(n), 0.35, "soft", decay=2)
    return t


def music(tempo, chords, melody, seconds_per_bar=None):
    """Eight bars: a bass on each beat's root, chord tones arpeggiated in eighths, a melody, and a
    light hi-hat, wrapped into a seamless loop."""
    beat = 60 / tempo
    bars = len(chords)
    t = Track(bars * 4 * beat, loop=True)
    for b, chord in enumerate(chords):
        root = chord[0]
        for k in range(4):
            at = (b * 4 + k) * beat
            t.tone(at, beat * 0.9, hz(root) / 2, 0.32, "soft", decay=3)
            t.noise(at + beat / 2, 0.04, 0.05 if k % 2 == 0 else 0.035, smooth=0.0)
        for k in range(8):
            n = chord[1:][k % (len(chord) - 1)]
            t.tone((b * 4) * beat + k * beat / 2, beat * 0.6, hz(n), 0.12, "triangle", decay=3)
    at = 0.0
    for n, d in melody:
        if n:
            t.tone(at, d * beat * 0.95, hz(n), 0.22, "soft", decay=1.5, vibrato=0.004)
        at += d * beat
    return t


def songs():
    out = {}
    out["music_menu"] = music(
        100,
        [("F2", "A4", "C5", "F5"), ("D2", "A4", "D5", "F5"), ("G2", "G4", "B4", "D5"), ("C2", "G4", "C5", "E5")] * 2,
        [("C5", 1), ("F5", 1), ("A5", 1.5), ("G5", 0.5), ("F5", 2), ("D5", 2), ("D5", 1), ("G5", 1), ("B5", 1), ("A5", 1),
         ("G5", 2), ("E5", 2), ("C5", 1), ("F5", 1), ("A5", 1), ("C6", 1), ("D6", 1.5), ("C6", 0.5), ("A5", 2),
         ("B5", 1), ("A5", 1), ("G5", 1), ("D5", 1), ("E5", 2), ("C5", 2)])
    out["music_level"] = music(
        132,
        [("C2", "E4", "G4", "C5"), ("A1", "E4", "A4", "C5"), ("F2", "F4", "A4", "C5"), ("G2", "G4", "B4", "D5")] * 2,
        [("E5", 0.5), ("G5", 0.5), ("C6", 1), ("B5", 0.5), ("A5", 0.5), ("G5", 1), ("A5", 0.5), ("C6", 0.5), ("E6", 1),
         ("D6", 0.5), ("C6", 0.5), ("A5", 1), ("F5", 0.5), ("A5", 0.5), ("C6", 1), ("A5", 1), ("B5", 0.5), ("D6", 0.5),
         ("G5", 1), ("F5", 1), ("E5", 0.5), ("G5", 0.5), ("C6", 1), ("B5", 0.5), ("A5", 0.5), ("G5", 1),
         ("A5", 0.5), ("C6", 0.5), ("E6", 1), ("D6", 1), ("C6", 2), ("A5", 1), ("B5", 1), ("C6", 1), ("D6", 1),
         ("G5", 2), (None, 2)])
    out["music_win"] = jingle([("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("C6", 1), ("G5", 0.5), ("C6", 2)], 140, "square",
                              [("C3", 0, 1), ("G3", 1, 1), ("C3", 2, 3)])
    out["music_lose"] = jingle([("G4", 1), ("F#4", 1), ("F4", 1), ("E4", 3)], 100, "soft",
                               [("C3", 0, 2), ("B2", 2, 1), ("C3", 3, 3)])
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    lengths = {}
    for name, track in sorted(effects().items()):
        lengths[name] = round(write(name, track), 3)
    for name, track in sorted(songs().items()):
        lengths[name] = round(write(name, track, peak=0.6), 3)
    with open(os.path.join(OUT, "clips.json"), "w", encoding="utf-8") as f:
        json.dump(lengths, f, indent=2)
        f.write("\n")
    size = sum(os.path.getsize(os.path.join(OUT, n + ".wav")) for n in lengths)
    print(f"{len(lengths)} clips, {size // 1024} KiB, in {os.path.normpath(OUT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
