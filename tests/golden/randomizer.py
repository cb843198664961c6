#!/usr/bin/env python3
"""Reference outcomes of the randomizer for a fixed seed, worked out
independently of the plug-in's code.

With every panel unlocked and the key override off, the randomizer's draws
depend only on the seed, the genre, the mode, the amount and the pattern
length, never on the current parameter values. This script replays that draw
order (juce::Random re-implemented in factory_presets.py) and prints every
integer-valued result (pattern, route targets, waveforms, routes, enables,
detunes, source switches) starting from the parameter defaults, for
tests/unit/RandomizerGoldenTest.cpp. Run: python3 tests/golden/randomizer.py
"""

from factory_presets import ACID_HOUSE, AFRO_HOUSE, TECHNO, TARGETS, JuceRandom, f32, pick_note

SCALES = [[0, 2, 4, 5, 7, 9, 11], [0, 2, 3, 5, 7, 8, 10], [0, 1, 4, 5, 7, 8, 11], [0, 3, 5, 7, 10],
          [0, 2, 4, 7, 9], [0, 2, 3, 5, 7, 8, 10], [0, 2, 3, 5, 7, 9, 10], [0, 1, 3, 5, 7, 8, 10],
          [0, 1, 3, 5, 6, 8, 10], [0, 3, 5, 6, 7, 10], [0, 2, 4, 6, 8, 10], list(range(12))]

ROUTE_CHANCE = [0.35, 0.3, 0.45, 0.55, 0.4]


def defaults():
    st = {"waveform": 0, "osc1Route": 1, "osc2Route": 1, "subRoute": 1, "osc1Enabled": 1, "osc2Enabled": 0,
          "osc1Detune": 0, "osc2Detune": 0, "subEnabled": 0, "subOctave": 1}
    for k in range(4):
        st["modRoute%dTarget" % k] = 0
    for m in range(2):
        st["lfo%d_waveform" % m] = 0
        st["lfo%d_sync" % m] = 1
        st["lfo%d_syncRate" % m] = 9
        st["env%d_loop" % m] = 0
    for s in range(64):
        st["s%d_noteClass" % s] = 0
        st["s%d_octave" % s] = 0
        st["s%d_gate" % s] = 1 if s % 2 == 0 else 0
        st["s%d_accent" % s] = 0
        st["s%d_slide" % s] = 0
        st["s%d_tie" % s] = 0
    return st


def randomize(g, genre_index, seed, amount, mode):
    rnd = JuceRandom(seed)
    amount = f32(amount)
    st = defaults()
    chance = lambda: rnd.r() < amount

    root = rnd.ri(12)
    scale = rnd.ri(12)
    intervals = SCALES[min(scale, 11)]

    for _ in range(3):  # decay, accent, slide time
        rnd.r()
    if chance():
        st["waveform"] = 0 if f32(g["saw"]) > rnd.r() else 1

    for _ in range(10):  # the two filters
        rnd.r()
    for route in ["osc1Route", "osc2Route", "subRoute"]:
        if chance():
            d = rnd.r()
            st[route] = 1 if d < f32(0.46) else (2 if d < f32(0.92) else 0)

    osc1 = osc2 = True
    if chance():
        osc1 = rnd.r() < f32(0.85)
    if chance():
        osc2 = rnd.r() < f32(0.5)
    if not osc1 and not osc2:
        osc1 = True
    st["osc1Enabled"], st["osc2Enabled"] = int(osc1), int(osc2)

    for osc in ["osc1", "osc2"]:
        rnd.r()  # decay
        rnd.r()  # level
        if chance():
            detunes = [0, -12, 12] + ([7, -7] if 7 in intervals else [])
            st[osc + "Detune"] = detunes[rnd.ri(len(detunes))]
        rnd.r()  # pan

    sub = bool(st["subEnabled"])
    if chance():
        sub = rnd.r() < f32(0.3)
        st["subEnabled"] = int(sub)
    rnd.r()  # level
    rnd.r()  # decay
    if chance():
        st["subOctave"] = 0 if rnd.rb() else 1

    rnd.r()  # limiter threshold
    rnd.r()  # swing

    candidates = ["filterACutoff", "filterAResonance", "filterAEnvMod", "filterBCutoff", "filterBResonance",
                  "filterBEnvMod", "filterADrive", "filterBDrive", "accent"]
    candidates += (["osc1Pan"] if osc1 else []) + (["osc2Pan"] if osc2 else []) + (["subLevel"] if sub else [])
    route_chance = f32(ROUTE_CHANCE[genre_index])
    for k in range(4):
        if not chance():
            continue
        fixed = g["fixed"] and k == g["fixedSlot"]
        on = route_chance > rnd.r()
        if fixed:
            on = rnd.r() < max(f32(0.7), route_chance)
        if not on:
            st["modRoute%dTarget" % k] = 0
            continue
        if fixed and g["fixedTarget"] in candidates:
            target = g["fixedTarget"]
        else:
            target = candidates[rnd.ri(len(candidates))]
        st["modRoute%dTarget" % k] = TARGETS.index(target)
        rnd.r()  # depth
        if k >= 2:
            st["env%d_loop" % (k - 2)] = int(rnd.rb())
            rnd.r(); rnd.r(); rnd.r()  # attack, decay, release
        else:
            st["lfo%d_waveform" % k] = rnd.ri(8)
            sync = rnd.rb()
            st["lfo%d_sync" % k] = int(sync)
            if sync:
                st["lfo%d_syncRate" % k] = rnd.ri(6) + 5
            else:
                rnd.r()  # free rate

    length = 64
    if mode in (1, 2):
        for s in range(length):
            if not chance():
                continue
            gate = (g["pulse"] != 4 and s % g["pulse"] == 0) or f32(g["gate"]) > rnd.r()
            st["s%d_gate" % s] = int(gate)
            d = rnd.r()
            if gate:
                st["s%d_accent" % s] = int(d < f32(g["accentP"]))
                st["s%d_slide" % s] = int(f32(g["slideP"]) > rnd.r())
                st["s%d_tie" % s] = 0
            else:
                st["s%d_tie" % s] = int(d < f32(g["tieP"]))

    if mode in (0, 2):
        history, previous, leading = [], 0, False

        def note_at(s, cands):
            nonlocal previous, leading
            n = None
            if len(history) >= 4 and rnd.r() < f32(0.18):
                n = history[len(history) - 4]
            if n is None:
                n = pick_note(cands, previous, leading, rnd)
            if f32(g["chromatic"]) > rnd.r():
                n = (n + 11 + 2 * int(rnd.rb())) % 12
            history.append(n)
            leading, previous = True, n
            st["s%d_noteClass" % s] = n
            if f32(amount * f32(0.5)) > rnd.r():
                st["s%d_octave" % s] = g["octaves"][rnd.ri(len(g["octaves"]))]

        if not g["chordMode"]:
            cands = [(root + i) % 12 for i in intervals]
            for s in range(length):
                if chance():
                    note_at(s, cands)
        else:
            pos = 0
            while pos < length:
                b = min([4, 8, 12, 16, 20, 24][rnd.ri(6)], length - pos)
                chord_root = (root + intervals[rnd.ri(len(intervals))]) % 12
                chord = g["chords"][rnd.ri(len(g["chords"]))]
                cands = [(chord_root + c) % 12 for c in chord]
                for s in range(pos, pos + b):
                    if chance():
                        note_at(s, cands)
                pos += b
    return st


def show(title, g, genre_index, seed, amount, mode):
    st = randomize(g, genre_index, seed, amount, mode)
    print('        { "%s", %d, %d, %sf, %d, {' % (title, genre_index, seed, repr(amount), mode))
    singles = [k for k in st if not k.startswith("s") or k.startswith("sub")]
    for i in range(0, len(singles), 4):
        print("            " + " ".join('{ "%s", %d },' % (k, st[k]) for k in singles[i:i + 4]))
    print("          }, {")
    for field in ["noteClass", "octave", "gate", "accent", "slide", "tie"]:
        print('            "%s",' % " ".join(str(st["s%d_%s" % (s, field)]) for s in range(64)))
    print("        } },")


if __name__ == "__main__":
    show("Acid House, full amount", ACID_HOUSE, 0, 7919 * 1000003 * 11, 1.0, 2)
    show("Afro House, amount 0.6", AFRO_HOUSE, 2, 7919 * 1000003 * 12, 0.6, 2)
    show("Techno, full amount", TECHNO, 3, 7919 * 1000003 * 13, 1.0, 2)
