#!/usr/bin/env python3
"""Synthesises the interface sounds in this folder (run it here to remake them)."""
import math
import struct
import wave

RATE = 48000


def write(name, samples):
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def click():
    n = int(0.03 * RATE)
    return [math.sin(2 * math.pi * 2200 * i / RATE) * math.exp(-i / (0.004 * RATE)) * 0.8 for i in range(n)]


def chime():
    n = int(0.6 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.005) * math.exp(-t / 0.18)
        tone = 0.0
        for freq, amp in ((880.0, 0.5), (1318.5, 0.3), (1760.0, 0.15)):
            tone += amp * math.sin(2 * math.pi * freq * t)
        out.append(tone * env * 0.7)
    return out


if __name__ == "__main__":
    import os
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Sounds")
    write(os.path.join(out, "click.wav"), click())
    write(os.path.join(out, "chime.wav"), chime())
