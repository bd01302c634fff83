#!/usr/bin/env python3
"""Writes the game's sounds into assets/sounds/ as 16-bit mono WAV files.

Everything is synthesised here from sine waves, noise and envelopes (plain Python, no
downloads); a fixed seed keeps the files the same from run to run. Run it after changing a
recipe and commit the WAVs:  python3 tools/generate_sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
# Swallow pops, from the smallest item (highest) to the largest (lowest).
POP_PITCHES = [1.5, 1.26, 1.0, 0.8, 0.63]


def seconds(n):
    return int(n * RATE)


def silence(duration):
    return [0.0] * seconds(duration)


def tone(freq, duration, attack=0.005, decay=None, shape="sine", sweep_to=None, volume=1.0):
    """A tone with a short attack and an exponential decay; `sweep_to` glides the pitch."""
    n = seconds(duration)
    decay = decay if decay is not None else duration / 4
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / n)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics
            v = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(v * env * volume)
    return out


def noise(duration, decay, rng, lowpass=0.5, volume=1.0, attack=0.002):
    """Noise through a one-pole low-pass (higher `lowpass` is brighter)."""
    out, last = [], 0.0
    for i in range(seconds(duration)):
        t = i / RATE
        last += lowpass * (rng.uniform(-1, 1) - last)
        out.append(last * min(1.0, t / attack) * math.exp(-t / decay) * volume)
    return out


def mix(*tracks, offsets=None):
    offsets = offsets or [0.0] * len(tracks)
    length = max(seconds(o) + len(t) for t, o in zip(tracks, offsets))
    out = [0.0] * length
    for track, offset in zip(tracks, offsets):
        start = seconds(offset)
        for i, v in enumerate(track):
            out[start + i] += v
    return out


def write(name, samples, peak=0.85):
    top = max(1e-9, max(abs(v) for v in samples))
    scale = peak / top
    os.makedirs(ROOT, exist_ok=True)
    with wave.open(os.path.join(ROOT, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples))


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music_loop(rng):
    """Four bars of a light, bouncy loop at 112 beats a minute: plucked chords, a bass and
    a soft hi-hat. Its length is a whole number of beats so that it loops without a seam."""
    beat = 60 / 112
    bars = [(-9, [3, 7, 10]), (-4, [3, 7, 12]), (-2, [2, 5, 10]), (-7, [3, 7, 10])]
    length = seconds(beat * 4 * len(bars))
    out = [0.0] * length

    def place(track, at):
        start = seconds(at)
        for i, v in enumerate(track):
            if start + i < length:
                out[start + i] += v

    melody = [12, 10, 7, 10, 12, 15, 14, 10]
    for b, (root, chord) in enumerate(bars):
        bar = b * 4 * beat
        for k in range(4):
            place(tone(note(root - 12), beat * 0.9, decay=beat * 0.35, shape="triangle", volume=0.5), bar + k * beat)
            for s in chord:
                place(tone(note(root + s), beat * 0.45, decay=beat * 0.12, volume=0.12), bar + k * beat + beat / 2)
            place(noise(0.05, 0.015, rng, lowpass=0.9, volume=0.08), bar + k * beat + beat / 2)
        place(tone(note(root + melody[b]), beat * 1.8, decay=beat * 0.6, shape="triangle", volume=0.22), bar)
        place(tone(note(root + melody[(b + 3) % 8]), beat * 1.2, decay=beat * 0.4, shape="triangle", volume=0.16), bar + 2.5 * beat)
    return out


def main():
    rng = random.Random(7)
    base = 520.0
    for i, pitch in enumerate(POP_PITCHES):
        f = base * pitch
        # Pops come in quick runs as the hole eats a row: quieter than the one-off sounds, so
        # that a run of them stays clear of clipping.
        write("pop%d" % (i + 1), mix(tone(f, 0.14, decay=0.04, sweep_to=f * 1.9),
                                     noise(0.03, 0.008, rng, lowpass=0.7, volume=0.3)), peak=0.65)
    write("levelup", mix(*[tone(note(s), 0.5, decay=0.18, volume=0.8) for s in (3, 7, 10, 15)],
                         offsets=[0.0, 0.07, 0.14, 0.21]))
    write("tick", tone(1800, 0.06, attack=0.001, decay=0.012), peak=0.6)
    write("timesup", mix(tone(note(3), 0.35, decay=0.2, shape="square", volume=0.6),
                         tone(note(-2), 0.6, decay=0.3, shape="square", volume=0.6), offsets=[0.0, 0.25]))
    write("whoosh", noise(0.3, 0.09, rng, lowpass=0.15, attack=0.08), peak=0.6)
    write("thud", mix(tone(120, 0.18, decay=0.05, sweep_to=60), noise(0.06, 0.015, rng, lowpass=0.2, volume=0.5)))
    write("burst", mix(noise(0.7, 0.18, rng, lowpass=0.6), tone(90, 0.5, decay=0.15, sweep_to=40, volume=0.8)))
    write("coins", mix(*[tone(f, 0.25, attack=0.001, decay=0.06, volume=0.6) for f in (1975, 2637, 2349, 3136, 2637)],
                       offsets=[0.0, 0.06, 0.12, 0.18, 0.24]))
    write("click", tone(900, 0.05, attack=0.001, decay=0.01), peak=0.5)
    write("purchase", mix(tone(note(7), 0.15, decay=0.06), tone(note(14), 0.3, decay=0.12), offsets=[0.0, 0.09]))
    write("complete", mix(*[tone(note(s), 0.9 if i == 3 else 0.3, decay=0.35 if i == 3 else 0.1, shape="triangle")
                            for i, s in enumerate((3, 7, 10, 15))], offsets=[0.0, 0.15, 0.3, 0.45]))
    write("music", music_loop(rng), peak=0.5)


if __name__ == "__main__":
    main()
