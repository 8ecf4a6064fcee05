#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the project's small synthesized sounds (16-bit mono WAV, 22050 Hz).

Run from anywhere: python3 assets/sounds/make_sounds.py
The output is deterministic, so running it again gives the same files.
Loops hold a whole number of cycles of every tone, so they repeat without a click.
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    path = os.path.join(HERE, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(f"{path}: {len(samples)} frames")


def note(freq, t, length):
    """A soft plucked tone: quick attack, exponential fall, silent at `length`."""
    if t < 0 or t >= length:
        return 0.0
    attack = min(1.0, t / 0.01)
    fall = math.exp(-3.0 * t / length) * (1.0 - t / length)
    phase = 2 * math.pi * freq * t
    return attack * fall * (math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def arpeggio(chords, beat, seconds, wrap=False):
    """Chords (lists of note numbers), one note per beat, each ringing two beats.
    With `wrap`, what rings past the end is added to the start (for loops)."""
    frames = int(seconds * RATE)
    out = [0.0] * frames
    t = 0.0
    for chord in chords:
        for n in chord:
            first = int(t * RATE)
            for j in range(int(2 * beat * RATE)):
                i = first + j
                if i >= frames:
                    if not wrap:
                        break
                    i -= frames
                out[i] += 0.25 * note(midi(n), j / RATE, 2 * beat)
            t += beat
    return out


def music_intro():
    # Rising chords over three seconds, ending in silence.
    return arpeggio([[57, 60, 64, 69], [53, 57, 60, 65], [55, 59, 62, 67]], 0.25, 3.0)


def music_loop():
    # Eight seconds, 32 beats; the last notes ring on into the start of the loop.
    chords = [[57, 64, 69, 72], [53, 60, 65, 69], [48, 55, 60, 64], [55, 62, 67, 71]] * 2
    return arpeggio(chords, 0.25, 8.0, wrap=True)


def rotor_hum():
    # One second: a buzzing fundamental at 120 Hz with a beat at 121 Hz (whole cycles).
    out = []
    for i in range(RATE):
        t = i / RATE
        s = 0.0
        for k in range(1, 8):
            s += math.sin(2 * math.pi * 120 * k * t) / k
        s += 0.4 * math.sin(2 * math.pi * 121 * t)
        out.append(0.2 * s)
    return out


def checkin_prompt():
    # Two short rising tones.
    out = []
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        s = note(880.0, t, 0.15) + note(1318.5, t - 0.15, 0.2)
        out.append(0.4 * s)
    return out


if __name__ == "__main__":
    write("music_intro.wav", music_intro())
    write("music_loop.wav", music_loop())
    write("rotor_hum.wav", rotor_hum())
    write("checkin_prompt.wav", checkin_prompt())
