#!/usr/bin/env python3
"""Writes resources/demo.mid: a two-bar bass phrase at 120 BPM with overlapping
notes (glides) and loud notes (accents), used by `make run` as the demo."""
import struct
import sys

TICKS = 480  # per quarter note
# (start in 16ths, length in 16ths, note, velocity); overlaps glide, velocity >= 100 accents
PHRASE = [
    (0, 1, 36, 110), (2, 1, 36, 80), (3, 2, 48, 90), (4, 1, 39, 80),
    (6, 1, 36, 110), (7, 1, 43, 80), (8, 2, 36, 90), (9, 2, 46, 80),
    (12, 1, 36, 120), (14, 1, 34, 80), (16, 1, 36, 110), (18, 1, 36, 80),
    (19, 2, 48, 90), (20, 1, 41, 80), (22, 1, 39, 110), (24, 3, 36, 90),
    (26, 2, 43, 80), (28, 1, 36, 120), (30, 1, 31, 100),
]


def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track_bytes():
    events = []
    for start, length, note, velocity in PHRASE:
        on = start * TICKS // 4
        events.append((on, 1, bytes([0x90, note, velocity])))
        events.append((on + length * TICKS // 4, 0, bytes([0x80, note, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    data = b"\x00\xff\x51\x03" + (500000).to_bytes(3, "big")  # 120 BPM
    now = 0
    for tick, _, message in events:
        data += var_len(tick - now) + message
        now = tick
    return data + b"\x00\xff\x2f\x00"


def main(path):
    track = track_bytes()
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/demo.mid")
