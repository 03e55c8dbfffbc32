#!/usr/bin/env python3
# Writes the program's short sounds: uncompressed PCM WAVE files synthesised from tones and
# noise. Run it in this folder to make them again; the output is the same every time.
import math
import random
import struct
import wave


def write(name, rate, bits, channels, samples):
    with wave.open(name, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        frames = bytearray()
        for s in samples:
            s = max(-1.0, min(1.0, s))
            for _ in range(channels):
                if bits == 8:
                    frames += struct.pack("<B", int(round(128 + s * 127)))
                else:
                    frames += struct.pack("<h", int(round(s * 32767)))
        w.writeframes(bytes(frames))


def tone(rate, seconds, parts, decay, noise=0.0, seed=1):
    """Sum of (frequency, amplitude) partials under an exponential decay, with some noise."""
    rnd = random.Random(seed)
    n = int(rate * seconds)
    out = []
    for i in range(n):
        t = i / rate
        env = math.exp(-t * decay) * min(1.0, t * 2000.0)
        v = sum(a * math.sin(2 * math.pi * f * t) for f, a in parts)
        v += noise * (rnd.random() * 2 - 1)
        out.append(0.8 * env * v)
    return out


def strikes(rate, seconds, times, parts, decay, noise, seed):
    """Several short strikes at the given times, added together."""
    n = int(rate * seconds)
    out = [0.0] * n
    for k, start in enumerate(times):
        one = tone(rate, seconds - start, parts, decay, noise, seed + k)
        offset = int(start * rate)
        for i, v in enumerate(one):
            if offset + i < n:
                out[offset + i] += v * (0.9 ** k)
    return out


def smooth_noise(rate, seconds, attack, decay, cutoff, seed):
    """Noise through a one-pole low-pass filter, swelling and fading."""
    rnd = random.Random(seed)
    n = int(rate * seconds)
    a = 1.0 - math.exp(-2 * math.pi * cutoff / rate)
    y = 0.0
    out = []
    for i in range(n):
        t = i / rate
        y += a * ((rnd.random() * 2 - 1) - y)
        env = min(1.0, t / attack) * math.exp(-max(0.0, t - attack) * decay)
        out.append(2.5 * env * y)
    return out


# Click: a carabiner's gate snapping shut.
write("click.wav", 22050, 8, 1, strikes(22050, 0.79, [0.0, 0.045], [(2900, 0.5), (4100, 0.3), (6300, 0.2)], 60, 0.25, 3))
# Chain: links jingling against each other.
write("chain.wav", 44100, 16, 2, strikes(44100, 0.26, [0.0, 0.05, 0.09, 0.15], [(3300, 0.4), (5200, 0.3), (7900, 0.2)], 45, 0.2, 5))
# Refusal: a short low double buzz.
refusal = [0.6 * math.copysign(1.0, math.sin(2 * math.pi * (180 if i < 1700 else 140) * i / 11025)) * (1.0 if (i % 1750) < 1500 else 0.0)
           for i in range(int(11025 * 0.32))]
write("refused.wav", 11025, 8, 1, refusal)
# Hose: a coupling's dull thud.
write("hose.wav", 44100, 16, 2, [a + b for a, b in zip(tone(44100, 0.44, [(95, 0.7), (190, 0.25)], 11), smooth_noise(44100, 0.44, 0.005, 14, 900, 7))])
# Error: three falling tones.
error = []
for f in (660, 550, 440):
    error += tone(22050, 0.8, [(f, 0.6), (2 * f, 0.2)], 2.2)
error += [0.0] * (int(22050 * 2.42) - len(error))
write("error.wav", 22050, 16, 2, error)
# Iron: a heavy steel ring meeting steel.
write("iron.wav", 44100, 16, 2, tone(44100, 0.20, [(820, 0.4), (2240, 0.3), (3690, 0.2), (5550, 0.1)], 18, 0.1, 11))
# Rope: a rope sliding through the hand.
write("rope.wav", 11025, 8, 1, smooth_noise(11025, 0.16, 0.03, 25, 2500, 13))
