#!/usr/bin/env python3
"""Reference values for the factory preset tests, worked out independently of
the plug-in's code.

It re-implements juce::Random (the 48-bit linear congruential generator of
juce_Random.cpp: nextInt, nextInt(n), nextBool, nextFloat) and the patch
generator's draw order, with every float operation rounded to single
precision, and prints the values that tests/unit/FactoryPresetGoldenTest.cpp
pins. Run: python3 tests/golden/factory_presets.py
"""

import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class JuceRandom:
    def __init__(self, seed):
        self.seed = seed & 0xFFFFFFFFFFFFFFFF

    def next_int(self):
        self.seed = (self.seed * 0x5DEECE66D + 11) & 0xFFFFFFFFFFFF
        value = (self.seed >> 16) & 0xFFFFFFFF
        return value - (1 << 32) if value >= (1 << 31) else value

    def next_int_below(self, n):
        return ((self.next_int() & 0xFFFFFFFF) * n) >> 32

    def next_bool(self):
        return (self.next_int() & 0x40000000) != 0

    def next_float(self):
        result = f32(f32(float(self.next_int() & 0xFFFFFFFF)) / 4294967296.0)
        return f32(1.0 - 2.0 ** -23) if result == 1.0 else result

    # The generator's vocabulary.
    def r(self):
        return self.next_float()

    def ri(self, n):
        return self.next_int_below(n)

    def rb(self):
        return self.next_bool()

    def uniform(self, lo, hi):
        lo, hi = f32(lo), f32(hi)
        return f32(lo + f32(f32(hi - lo) * self.r()))


BASE = dict(
    saw=0.6, decay=(0.2, 0.4), accent=(0.4, 0.65), bpm=(122, 128), swing=(0, 0.2),
    slideTime=(40, 90), cutA=(300, 800), resA=(0.4, 0.7), envA=(0.3, 0.6), decA=(0.2, 0.4),
    cutB=(300, 900), resB=(0.3, 0.6), envB=(0.2, 0.5), decB=(0.2, 0.5), drive=(0.1, 0.3),
    osc1Decay=(0.2, 0.5), osc2Decay=(0.2, 0.5), gate=0.65, accentP=0.25, slideP=0.15,
    tieP=0.08, chromatic=0.0, pulse=4, notes=[0, 0, 0, 3, 5, 7, 10], octaves=[0, 0, 0, 1],
    chordMode=False, roots=[0, 0, 3, 5, 7, 8, 10], chords=[[0, 3, 7], [0, 4, 7], [0, 3, 7, 10], [0, 4, 7, 11]],
    fixed=False, fixedSlot=0, fixedTarget="filterACutoff", fixedDepth=0.3, fixedLfoWave=0,
    fixedLfoSync=True, fixedLfoRate=0.2, fixedLfoSyncRate=5, fixedEnvLoop=True,
    fixedEnv=(0.05, 0.6, 0.3, 0.6), routeP=0.2, sub=False, subLevel=(0.5, 0.85), subDecay=(0.2, 0.5))

ACID_HOUSE = dict(BASE, saw=0.7, accent=(0.5, 0.75), bpm=(125, 133), swing=(0, 0.15), slideTime=(40, 90),
                  cutA=(150, 500), resA=(0.75, 0.95), envA=(0.6, 0.9), decA=(0.1, 0.3), cutB=(200, 600),
                  resB=(0.6, 0.9), envB=(0.5, 0.8), decB=(0.1, 0.3), drive=(0.25, 0.6), osc1Decay=(0.1, 0.3),
                  osc2Decay=(0.1, 0.3), gate=0.75, accentP=0.35, slideP=0.3, tieP=0.12, chromatic=0.18,
                  pulse=4, notes=[0, 0, 0, 0, 3, 5, 7, 10], octaves=[0, 0, 0, 1, -1, 2], routeP=0.4, sub=True,
                  subLevel=(0.6, 0.9), subDecay=(0.15, 0.35))

AFRO_HOUSE = dict(BASE, saw=0.5, accent=(0.3, 0.5), bpm=(118, 123), swing=(0.3, 0.5), slideTime=(60, 120),
                  cutA=(600, 1200), resA=(0.25, 0.5), envA=(0.2, 0.4), decA=(0.35, 0.55), cutB=(500, 1100),
                  resB=(0.2, 0.45), envB=(0.15, 0.35), decB=(0.3, 0.5), drive=(0, 0.15), osc1Decay=(0.3, 0.5),
                  osc2Decay=(0.3, 0.5), gate=0.65, accentP=0.2, slideP=0.2, tieP=0.1, chromatic=0.0, pulse=3,
                  notes=[0, 0, 3, 5, 7, 10], octaves=[0, 0, 0, 1], chordMode=True, roots=[0, 0, 3, 5, 7, 8, 10],
                  chords=[[0, 3, 7], [0, 3, 7, 10], [0, 2, 7], [0, 4, 7]], fixed=True, fixedSlot=0,
                  fixedTarget="osc2Pan", fixedDepth=0.35, fixedLfoWave=1, fixedLfoSync=False, fixedLfoRate=0.12,
                  routeP=0.25, sub=True, subLevel=(0.5, 0.8), subDecay=(0.3, 0.5))

TECHNO = dict(BASE, saw=0.5, decay=(0.06, 0.16), accent=(0.4, 0.65), bpm=(130, 140), swing=(0, 0.1),
              slideTime=(15, 35), cutA=(200, 500), resA=(0.6, 0.9), envA=(0.5, 0.75), decA=(0.06, 0.16),
              cutB=(150, 450), resB=(0.5, 0.85), envB=(0.4, 0.7), decB=(0.05, 0.15), drive=(0.4, 0.8),
              osc1Decay=(0.05, 0.15), osc2Decay=(0.05, 0.15), gate=0.85, accentP=0.3, slideP=0.08, tieP=0.02,
              chromatic=0.3, pulse=5, notes=[0, 0, 0, 0, 0, 1, 3, 6], octaves=[0, 0, 0, 1], fixed=True,
              fixedSlot=2, fixedDepth=0.4, fixedEnv=(0.01, 0.15, 0.0, 0.05), routeP=0.5, sub=True,
              subLevel=(0.6, 0.9), subDecay=(0.08, 0.2))

DEEP_HOUSE = dict(BASE, saw=0.45, accent=(0.25, 0.45), bpm=(118, 124), swing=(0.15, 0.35), slideTime=(50, 100),
                  cutA=(500, 1000), resA=(0.2, 0.4), envA=(0.15, 0.35), decA=(0.4, 0.7), cutB=(450, 950),
                  resB=(0.15, 0.35), envB=(0.1, 0.3), decB=(0.35, 0.65), drive=(0, 0.12), osc1Decay=(0.35, 0.65),
                  osc2Decay=(0.35, 0.65), gate=0.45, accentP=0.12, slideP=0.12, tieP=0.15, chromatic=0.0, pulse=4,
                  notes=[0, 0, 3, 5, 7, 9], octaves=[0, 0, 0, -1], chordMode=True, roots=[0, 0, 5, 7, 8, 10],
                  chords=[[0, 3, 7, 10], [0, 4, 7, 11], [0, 5, 7], [0, 2, 7]], fixed=True, fixedSlot=0,
                  fixedDepth=0.25, fixedLfoSync=False, fixedLfoRate=0.08, routeP=0.15, sub=True,
                  subLevel=(0.4, 0.7), subDecay=(0.35, 0.6))

TARGETS = ["None", "tune", "decay", "filterACutoff", "filterAResonance", "filterAEnvMod", "filterADecay",
           "filterADrive", "filterBCutoff", "filterBResonance", "filterBEnvMod", "filterBDecay", "filterBDrive",
           "osc1Decay", "osc2Decay", "subLevel", "subPan", "subDecay", "volume", "accent", "slideTime",
           "limiterThreshold", "osc1Pan", "osc2Pan", "osc1Level", "osc2Level", "osc1Detune", "osc2Detune",
           "phase", "osc2Phase"]

ROUTE_TARGETS = ["filterACutoff", "filterAResonance", "filterAEnvMod", "filterBCutoff", "filterBResonance",
                 "filterBEnvMod", "osc1Pan", "osc2Pan", "filterADrive", "filterBDrive", "subLevel", "accent"]


def pick_note(candidates, previous, leading, rnd):
    if not candidates:
        return previous
    if leading and rnd.r() >= f32(0.12):
        weights = []
        for c in candidates:
            d = abs(previous - c)
            d = min(d, 12 - d)
            weights.append(f32(0.35) if d == 0 else f32(1.0 / f32(f32(f32(d - 1) * f32(0.9)) + 1.0)))
        total = f32(0.0)
        for w in weights:
            total = f32(total + w)
        t = f32(rnd.r() * total)
        for c, w in zip(candidates, weights):
            t = f32(t - w)
            if t <= 0:
                return c
        return candidates[-1]
    return candidates[rnd.ri(len(candidates))]


class Steps:
    def __init__(self, g, rnd):
        self.g, self.rnd = g, rnd
        self.history, self.p, self.o, self.leading = [], 0, 0, False
        self.rows = []

    def gated(self, candidates):
        g, rnd = self.g, self.rnd
        n = None
        if len(self.history) >= 4:
            if rnd.r() < f32(0.18) and self.history[-4] >= 0:
                n = self.history[-4]
        if n is None:
            n = pick_note(candidates, self.p, self.leading, rnd)
        if f32(g["chromatic"]) > rnd.r():
            n = (n + 11 + 2 * int(rnd.rb())) % 12
        self.o = g["octaves"][rnd.ri(len(g["octaves"]))]
        accent = f32(g["accentP"]) > rnd.r()
        slide = f32(g["slideP"]) > rnd.r()
        self.rows.append((n, self.o, 1, int(accent), int(slide), 0))
        self.history.append(n)
        self.leading = True
        self.p = n

    def ungated(self, tie):
        self.rows.append((self.p, self.o, 0, 0, 0, int(tie)))


def per_step(g, rnd, length):
    steps = Steps(g, rnd)
    candidates = []
    for v in g["notes"]:
        if v % 12 not in candidates:
            candidates.append(v % 12)
    for s in range(64):
        gated = False
        if s < length:
            gated = s == 0 or (g["pulse"] != 4 and s % g["pulse"] == 0) or f32(g["gate"]) > rnd.r()
        if gated:
            steps.gated(candidates)
        else:
            steps.ungated(s > 0 and f32(g["tieP"]) > rnd.r())
    return steps.rows


def chord_blocks(g, rnd, length):
    steps = Steps(g, rnd)
    pos = 0
    while pos <= 63:
        b = [4, 8, 12, 16, 20, 24][rnd.ri(6)]
        b = min(b, 64 - pos)
        root = g["roots"][rnd.ri(len(g["roots"]))]
        chord = g["chords"][rnd.ri(len(g["chords"]))]
        chance = f32(g["gate"])
        if (pos // max(b, 1)) % 2 == 1:
            chance = f32(chance * 0.5)
        candidates = [(root + c) % 12 for c in chord]
        for s in range(pos, pos + b):
            if s < length:
                if s == 0 or chance > rnd.r():
                    steps.gated(candidates)
                else:
                    steps.ungated(s > 0 and f32(g["tieP"]) > rnd.r())
            else:
                steps.ungated(False)
        pos += b
    return steps.rows


def generate(g, seed, length):
    rnd = JuceRandom(seed)
    u = lambda pair: rnd.uniform(*pair)
    p = {}
    p["waveform"] = 0 if f32(g["saw"]) > rnd.r() else 1
    p["decay"] = u(g["decay"])
    p["accent"] = u(g["accent"])
    p["slideTime"] = u(g["slideTime"])
    for key in ["cutA", "resA", "envA", "decA", "drive", "cutB", "resB", "envB", "decB"]:
        p[key] = u(g[key])
    p["driveB"] = u(g["drive"])  # the B drive shares the A drive's range
    p["osc1Decay"] = u(g["osc1Decay"])
    p["osc2Decay"] = u(g["osc2Decay"])
    if g["sub"]:
        p["subLevel"] = u(g["subLevel"])
        p["subDecay"] = u(g["subDecay"])
    p["seqBpm"] = u(g["bpm"])
    p["swing"] = u(g["swing"])
    for k in range(4):
        fixed = g["fixed"] and k == g["fixedSlot"]
        if not fixed and not (f32(g["routeP"]) > rnd.r()):
            p["modRoute%dTarget" % k] = 0
            continue
        if k >= 2:
            e = "env%d_" % (k - 2)
            fa, fd, fs, fr = g["fixedEnv"]
            p[e + "loop"] = int(g["fixedEnvLoop"] if fixed else rnd.rb())
            p[e + "attack"] = f32(fa) if fixed else rnd.uniform(0.005, 0.3)
            p[e + "decay"] = f32(fd) if fixed else rnd.uniform(0.1, 1)
            p[e + "sustain"] = f32(fs) if fixed else rnd.uniform(0, 0.6)
            p[e + "release"] = f32(fr) if fixed else rnd.uniform(0.1, 1)
        else:
            l = "lfo%d_" % k
            p[l + "waveform"] = g["fixedLfoWave"] if fixed else rnd.ri(8)
            p[l + "sync"] = int(g["fixedLfoSync"] if fixed else rnd.rb())
            p[l + "rateHz"] = f32(g["fixedLfoRate"]) if fixed else rnd.uniform(0.05, 3)
            p[l + "syncRate"] = g["fixedLfoSyncRate"] if fixed else rnd.ri(6) + 5
        target = g["fixedTarget"] if fixed else ROUTE_TARGETS[rnd.ri(12)]
        p["modRoute%dTarget" % k] = TARGETS.index(target)
        p["modRoute%dDepth" % k] = f32(g["fixedDepth"]) if fixed else rnd.uniform(0.2, 0.5)
    rows = chord_blocks(g, rnd, length) if g["chordMode"] else per_step(g, rnd, length)
    return p, rows


def cpp_float(value):
    text = "%.9g" % value
    return text if ("." in text or "e" in text) else text + ".0"


def show(title, g, genre, w):
    seed, length = genre * 1000 + w + 1, [16, 16, 32, 32, 64, 64][w]
    p, rows = generate(g, seed, length)
    print("        { %d, \"%s\", {  // seed %d, length %d" % (genre * 6 + w, title, seed, length))
    names = {"cutA": "filterACutoff", "resA": "filterAResonance", "envA": "filterAEnvMod", "decA": "filterADecay",
             "drive": "filterADrive", "cutB": "filterBCutoff", "resB": "filterBResonance", "envB": "filterBEnvMod",
             "decB": "filterBDecay", "driveB": "filterBDrive"}
    for key, value in p.items():
        print('            { "%s", %sf },' % (names.get(key, key), cpp_float(value)))
    print("          }, {")
    for i in range(6):
        text = " ".join(str(row[i]) for row in rows)
        print('            "%s",' % text)
    print("        } },")


if __name__ == "__main__":
    show("303 Classic 16", ACID_HOUSE, 0, 0)
    show("Chicago Warehouse 64", ACID_HOUSE, 0, 4)
    show("Shuffled Roots 16", AFRO_HOUSE, 2, 0)
    show("Concrete Pulse 32", dict(TECHNO, pulse=3), 3, 2)
    show("Deep Blue 64", DEEP_HOUSE, 4, 5)
