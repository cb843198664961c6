#pragma once

// What a level trace (the moving line in the oscillator panels and the MASTER
// display) looks like for a level and phase: the trace is repainted only when
// this changes. A level too small to lift the line off its centre draws the
// same flat line at every phase, so a silent trace costs nothing.
struct LevelTraceLook
{
    int alpha = 0;
    float amplitude = 0.0f; // pixels
    float phase = 0.0f;

    /** As the trace painter draws it in an area of this height. */
    static LevelTraceLook of (float level, float phase, float areaHeight) noexcept;

    bool operator== (const LevelTraceLook&) const noexcept;
    bool operator!= (const LevelTraceLook& other) const noexcept { return ! operator== (other); }
};
