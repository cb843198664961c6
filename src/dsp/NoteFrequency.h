#pragma once

#include <cmath>

// Equal temperament around A4 = 440 Hz (MIDI note 69). The tune setting shifts
// notes by whole semitones: it is rounded, so a tune knob between two values
// never detunes the instrument against the rest of a song.
namespace NoteFrequency
{
    inline float ofMidiNote (int note, float tune) noexcept
    {
        return 440.0f * std::exp2 (((float) note + std::round (tune) - 69.0f) / 12.0f);
    }
}
