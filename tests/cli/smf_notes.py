#!/usr/bin/env python3
"""Prints the notes of a standard MIDI file as 'orvenq pattern show FILE' does
(start and length in ticks, note, velocity; tab-separated, ordered by start,
then note), read with nothing but the standard library: a reader independent
of the one the instrument uses. A note ends at its key's next note-off or
note-on on the same channel; a note never ended lasts to the file's last event."""
import struct
import sys


def variable_length(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def track_events(chunk):
    """(tick, status, data bytes) of every channel message; meta events as status 0xFF."""
    pos, tick, running = 0, 0, None
    while pos < len(chunk):
        delta, pos = variable_length(chunk, pos)
        tick += delta
        status = chunk[pos]
        if status == 0xFF:
            length, pos = variable_length(chunk, pos + 2)
            yield tick, 0xFF, b""
            pos += length
        elif status in (0xF0, 0xF7):
            length, pos = variable_length(chunk, pos + 1)
            pos += length
        else:
            if status >= 0x80:
                running = status
                pos += 1
            size = 1 if running & 0xF0 in (0xC0, 0xD0) else 2
            yield tick, running, chunk[pos:pos + size]
            pos += size


def notes(data):
    if data[:4] != b"MThd":
        raise ValueError("not a standard MIDI file")
    header_length, _, track_count, _ = struct.unpack(">IHHH", data[4:14])
    pos = 8 + header_length
    found, last_tick = [], 0
    for _ in range(track_count):
        kind, length = struct.unpack(">4sI", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 8 + length
        if kind != b"MTrk":
            continue
        sounding = {}
        for tick, status, body in track_events(chunk):
            last_tick = max(last_tick, tick)
            kind = status & 0xF0
            if kind not in (0x80, 0x90):
                continue
            key = (status & 0x0F, body[0])
            if key in sounding:
                sounding.pop(key)[1] = tick
            if kind == 0x90 and body[1] > 0:
                note = [tick, None, body[0], body[1]]
                sounding[key] = note
                found.append(note)
    for note in found:
        if note[1] is None:
            note[1] = last_tick
    return sorted((start, end - start, key, velocity) for start, end, key, velocity in found)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as file:
        for note in notes(file.read()):
            print("\t".join(str(value) for value in note))
