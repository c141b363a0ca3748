"""Quilby: the production's tune, synthesised sample by sample (D minor, 90 bpm).

A bar is four beats; the arrangement is a list of sections, each naming the
bars it covers and the voices that play in it.  Output: 16-bit mono PCM."""
import array
import math
import random
import sys
import wave

RATE = 22050
BEAT = 0.666666  # seconds per beat at 90 bpm, as the sequencer counts it

# Chord roots and chord tones (MIDI notes), one chord per bar, cycled.
PROGRESSION = [
    (50, (62, 65, 69)),   # Dm
    (46, (62, 65, 70)),   # Bb
    (41, (60, 65, 69)),   # F
    (48, (60, 64, 67)),   # C
]
# Melody per two bars: (beat offset, length in beats, MIDI note).
MOTIFS = [
    [(0, 1.5, 74), (1.5, 0.5, 72), (2, 1, 69), (3, 1, 72), (4, 2, 74), (6, 1, 77), (7, 1, 76)],
    [(0, 1, 74), (1, 1, 72), (2, 2, 70), (4, 1.5, 69), (5.5, 0.5, 67), (6, 2, 69)],
    [(0, 0.5, 77), (0.5, 0.5, 76), (1, 1, 74), (2, 1, 72), (3, 1, 74), (4, 3, 69), (7, 1, 72)],
    [(0, 2, 72), (2, 1, 71), (3, 1, 67), (4, 4, 69)],
]


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(t, length, attack, release):
    if t < 0 or t > length + release:
        return 0.0
    level = min(1.0, t / attack) if attack > 0 else 1.0
    if t > length:
        level *= 1.0 - (t - length) / release
    return level


def render(beats, sections):
    """sections: list of (first bar, last bar exclusive, set of voices)."""
    total = int(round(beats * BEAT * RATE))
    out = [0.0] * total
    rng = random.Random(2019)
    bar_seconds = 4 * BEAT

    def add(start, samples):
        first = int(start * RATE)
        for i, v in enumerate(samples):
            if 0 <= first + i < total:
                out[first + i] += v

    def voices_in(bar):
        for first, last, voices in sections:
            if first <= bar < last:
                return voices
        return set()

    bars = int(math.ceil(beats / 4.0))
    for bar in range(bars):
        voices = voices_in(bar)
        root, chord = PROGRESSION[bar % len(PROGRESSION)]
        start = bar * bar_seconds
        if "pad" in voices:
            length = bar_seconds
            n = int((length + 0.4) * RATE)
            samples = []
            for i in range(n):
                t = i / RATE
                env = envelope(t, length, 0.35, 0.4) * 0.06
                v = 0.0
                for k, note in enumerate(chord):
                    f = frequency(note)
                    phase = 2 * math.pi * f * t
                    v += math.sin(phase) + 0.3 * math.sin(2 * phase + k) + 0.12 * math.sin(3 * phase)
                samples.append(v * env)
            add(start, samples)
        if "bass" in voices:
            for step in range(4):
                length = BEAT * (0.9 if step % 2 == 0 else 0.45)
                note = root - 12 if step != 3 else root - 5
                f = frequency(note)
                n = int((length + 0.05) * RATE)
                samples = [math.sin(2 * math.pi * f * i / RATE) * 0.22 * envelope(i / RATE, length, 0.01, 0.05)
                           * (1.0 + 0.4 * math.sin(4 * math.pi * f * i / RATE)) for i in range(n)]
                add(start + step * BEAT, samples)
        if "drums" in voices:
            for step in range(4):
                n = int(0.25 * RATE)
                kick = []
                phase = 0.0
                for i in range(n):
                    t = i / RATE
                    phase += 2 * math.pi * (45.0 + 90.0 * math.exp(-t * 30.0)) / RATE
                    kick.append(math.sin(phase) * 0.45 * math.exp(-t * 12.0))
                add(start + step * BEAT, kick)
                m = int(0.06 * RATE)
                hat = [(rng.random() * 2 - 1) * 0.05 * math.exp(-i / RATE * 60.0) for i in range(m)]
                add(start + (step + 0.5) * BEAT, hat)
        if "melody" in voices and bar % 2 == 0:
            motif = MOTIFS[(bar // 2) % len(MOTIFS)]
            for offset, beats_long, note in motif:
                length = beats_long * BEAT * 0.92
                f = frequency(note)
                n = int((length + 0.15) * RATE)
                samples = []
                for i in range(n):
                    t = i / RATE
                    vib = 1.0 + 0.004 * math.sin(2 * math.pi * 5.5 * t)
                    phase = 2 * math.pi * f * vib * t
                    v = math.sin(phase) + 0.25 * math.sin(3 * phase) + 0.1 * math.sin(5 * phase)
                    samples.append(v * 0.1 * envelope(t, length, 0.02, 0.15))
                add(start + offset * BEAT, samples)

    # Fade the very end so the track stops without a click.
    fade = int(0.5 * RATE)
    for i in range(fade):
        out[total - fade + i] *= 1.0 - i / fade
    peak = max(1e-9, max(abs(v) for v in out))
    scale = min(1.0, 0.9 / peak) * 32767
    return array.array("h", [int(round(v * scale)) for v in out])


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        if sys.byteorder == "big":
            samples = array.array("h", samples)
            samples.byteswap()
        w.writeframes(samples.tobytes())
