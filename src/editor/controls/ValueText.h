#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// How the editor's value boxes write a parameter's value: in the unit it has
// (Hz / kHz, ms / s, dB, st, %, degrees, pan sides) with a fixed number of
// decimals per kind, so a box does not change width or jump between places
// while a knob turns. Typed values are read with or without the unit; a
// number without one is taken in the smaller unit the box shows (ms, Hz, %).
// What hosts show (the parameters' own texts) is left as it is.
namespace ValueText
{
    /** The box every knob writes its value in, the same size on every panel. */
    inline constexpr int boxWidth = 64, boxHeight = 18;

    enum class Kind
    {
        plain,        // the number with two decimals
        whole,        // a count: no decimals
        tempo,        // beats per minute, one decimal; the caption names the unit
        frequency,    // Hz below 1 kHz, kHz above
        rate,         // a slow rate in Hz, two decimals
        seconds,      // a time held in seconds: ms below 1 s, s above
        milliseconds, // a time held in milliseconds, written the same way
        decibels,
        semitones,
        fraction,     // 0..1 as a percentage
        pan,          // -1..1 as L / C / R
        cycle         // 0..1 of a cycle as degrees
    };

    /** The kind of the parameter with this ID; plain for parameters without a unit. */
    Kind kindOf (const juce::String& paramId);

    juce::String toText (Kind, double value);

    /** The value typed text means, or nothing when it holds no number. */
    std::optional<double> fromText (Kind, const juce::String& text);

    /** Makes the slider's box write and read its value as the kind of paramId does. */
    void applyTo (juce::Slider&, const juce::String& paramId);
}
