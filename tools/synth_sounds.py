#!/usr/bin/env python3
"""Synthesises the game's sound clips as short WAV files (22050 Hz, mono, 16 bit).

Run from the repository root:  python3 tools/synth_sounds.py [OUTPUT_DIR]
(default data/Sounds). The output is deterministic and committed.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def envelope(i, count, attack=0.005, release=0.05):
    t = i / RATE
    total = count / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, shape="sine", volume=0.5, decay=0.0, slide=0.0, attack=0.005,
         release=0.05):
    """One voice; `slide` moves the pitch by that factor over the note, `decay` fades it."""
    count = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(count):
        k = i / max(1, count - 1)
        f = freq * (1.0 + slide * k)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "triangle":
            s = 2.0 / math.pi * math.asin(math.sin(phase))
        else:  # saw
            s = ((phase / (2 * math.pi)) % 1.0) * 2 - 1
            s *= 0.6
        amp = volume * envelope(i, count, attack, release)
        if decay > 0:
            amp *= math.exp(-decay * i / RATE)
        out.append(s * amp)
    return out


def noise(seconds, rng, volume=0.5, smooth=0.0, decay=0.0, attack=0.01, release=0.1):
    """White noise, low-passed by `smooth` (0 none .. 0.99 heavy)."""
    count = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(count):
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)
        amp = volume * envelope(i, count, attack, release)
        if decay > 0:
            amp *= math.exp(-decay * i / RATE)
        out.append(last * amp * (1.0 / max(0.05, 1 - smooth) ** 0.5))
    return out


def mix(*parts, offsets=None):
    offsets = offsets or [0.0] * len(parts)
    length = max(int(o * RATE) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * length
    for p, o in zip(parts, offsets):
        start = int(o * RATE)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def sequence(notes, step, shape="triangle", volume=0.4, length=None, decay=4.0):
    """Notes (MIDI numbers or None for a rest) every `step` seconds."""
    parts, offs = [], []
    for k, n in enumerate(notes):
        if n is None:
            continue
        parts.append(tone(note(n), length or step * 0.95, shape, volume, decay=decay))
        offs.append(k * step)
    return mix(*parts, offsets=offs)


def loop_fade(samples, seconds=0.02):
    """Cross-fades the end into the start so that a looped clip does not click."""
    n = int(RATE * seconds)
    out = samples[:]
    for i in range(n):
        k = i / n
        out[i] = samples[i] * k + samples[len(samples) - n + i] * (1 - k)
    return out[: len(samples) - n]


def music(melody, bass, step, bars_rng, drums=True):
    lead = sequence(melody, step, "square", 0.16, decay=3.0)
    low = sequence(bass, step * 2, "triangle", 0.3, decay=1.5)
    parts = [lead, low]
    offs = [0.0, 0.0]
    if drums:
        beats = int(len(melody) * step / (step * 2))
        for b in range(beats):
            kick = tone(110, 0.12, "sine", 0.5, decay=30, slide=-0.6, release=0.02)
            parts.append(kick)
            offs.append(b * step * 2)
            hat = noise(0.04, bars_rng, 0.12, decay=60, release=0.01, attack=0.001)
            parts.append(hat)
            offs.append(b * step * 2 + step)
    total = len(melody) * step
    out = mix(*parts, offsets=offs)
    out = (out + silence(0.1))[: int(total * RATE) + int(0.02 * RATE)]
    return loop_fade(out)


def clips():
    rng = random.Random(20240601)
    c = {}
    c["umenucl01"] = tone(1200, 0.06, "sine", 0.5, decay=40, release=0.02)
    c["GetAward"] = sequence([72, 76, 79, 84], 0.09, "triangle", 0.45, length=0.3)
    c["BuyCar"] = mix(tone(1568, 0.08, "square", 0.3, decay=20),
                      tone(2093, 0.2, "square", 0.3, decay=12),
                      noise(0.12, rng, 0.15, 0.3, decay=25), offsets=[0, 0.07, 0])
    c["level_up"] = sequence([67, 72, 76, 79, 84, 88], 0.1, "square", 0.25, length=0.35)
    c["Merge"] = mix(noise(0.2, rng, 0.25, 0.8, release=0.05),
                     tone(660, 0.25, "sine", 0.5, decay=10, slide=0.8), offsets=[0, 0.12])
    c["CoinGet"] = mix(tone(1976, 0.08, "square", 0.22, decay=20),
                       tone(2637, 0.22, "square", 0.22, decay=14), offsets=[0, 0.06])
    c["DiamondGet"] = sequence([88, 91, 96, 100], 0.05, "sine", 0.35, length=0.2, decay=12)
    beeps = [tone(note(69), 0.25, "square", 0.3, release=0.03) for _ in range(3)]
    go = tone(note(81), 0.6, "square", 0.3, release=0.15)
    c["Start01"] = mix(*beeps, go, offsets=[0, 1, 2, 3])
    c["Victory01"] = mix(sequence([72, 72, 72, 76, None, 72, 76, 79], 0.14, "square", 0.22),
                         tone(note(84), 0.7, "triangle", 0.35, decay=2), offsets=[0, 1.1])
    c["Lose01"] = sequence([67, 66, 65, 64], 0.28, "triangle", 0.4, length=0.5, decay=2)
    c["winClose"] = tone(900, 0.2, "sine", 0.4, decay=8, slide=-0.6)
    c["sound_thunder"] = mix(noise(0.3, rng, 0.9, 0.2, decay=8, attack=0.002),
                             noise(2.2, rng, 0.9, 0.985, decay=1.5, attack=0.05, release=0.5),
                             offsets=[0, 0.05])
    c["Drift01"] = mix(noise(0.6, rng, 0.25, 0.5, release=0.2),
                       tone(1400, 0.6, "saw", 0.12, slide=-0.15, release=0.2))
    c["SpeedUp2"] = mix(noise(0.8, rng, 0.3, 0.9, attack=0.3, release=0.3),
                        tone(220, 0.8, "saw", 0.25, slide=1.5, attack=0.05, release=0.3))
    melody = [72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71] * 2
    bass = [48, 53, 48, 55, 48, 53, 55, 43]
    c["tunewell-dance"] = music(melody, bass, 0.25, rng)
    race = [69, 69, 72, 69, 74, 72, 69, 67, 69, 69, 72, 76, 74, 72, 71, 67] * 2
    c["Car1"] = music(race, [45, 45, 41, 43, 45, 45, 41, 40], 0.2, rng)
    c["sound_water"] = loop_fade(noise(4.0, rng, 0.35, 0.4, attack=0.0, release=0.0))
    wind = noise(4.0, rng, 0.6, 0.99, attack=0.0, release=0.0)
    c["sound_wind"] = loop_fade([s * (0.6 + 0.4 * math.sin(2 * math.pi * i / (RATE * 2.0)))
                                 for i, s in enumerate(wind)])
    return c


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767))
                               for s in samples))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("data", "Sounds")
    os.makedirs(out, exist_ok=True)
    for name, samples in clips().items():
        write(os.path.join(out, name + ".wav"), samples)
        print(f"{name}.wav {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
