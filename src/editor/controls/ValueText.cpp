/*
 * Gives known parameters unit-aware text: kindOf looks the parameter up in a table built once on
 * first use. toText formats a value for its kind, and fromText reads typed text back, accepting
 * units, kilo prefixes and left or right pan marks. applyTo installs both on a slider, and
 * parameters with no kind keep the text functions already on the slider.
 */
#include "editor/controls/ValueText.h"

#include "params/ParamIds.h"

#include <cmath>
#include <map>

namespace
{
    using Kind = ValueText::Kind;

    const std::map<juce::String, Kind>& kindTable()
    {
        // The static table is built once, on the first call, from fixed entries plus each
        // oscillator, filter, LFO and envelope.
        static const std::map<juce::String, Kind> table = []
        {
            std::map<juce::String, Kind> kinds {
                { ParamId::tune, Kind::semitones },         { ParamId::decay, Kind::seconds },
                { ParamId::accent, Kind::fraction },        { ParamId::volume, Kind::fraction },
                { ParamId::slideTime, Kind::milliseconds }, { ParamId::limiterThreshold, Kind::decibels },
                { ParamId::subLevel, Kind::fraction },      { ParamId::subPan, Kind::pan },
                { ParamId::subDecay, Kind::seconds },       { ParamId::seqBpm, Kind::tempo },
                { ParamId::swing, Kind::fraction },         { ParamId::patternLength, Kind::whole },
            };
            for (const auto& osc : ParamId::oscillators)
            {
                kinds[osc.level] = Kind::fraction;
                kinds[osc.detune] = Kind::semitones;
                kinds[osc.phase] = Kind::cycle;
                kinds[osc.pan] = Kind::pan;
                kinds[osc.decay] = Kind::seconds;
                kinds[osc.latency] = Kind::milliseconds;
            }
            for (const auto& filter : ParamId::filters)
            {
                kinds[filter.cutoff] = Kind::frequency;
                kinds[filter.resonance] = Kind::fraction;
                kinds[filter.envMod] = Kind::fraction;
                kinds[filter.decay] = Kind::seconds;
                kinds[filter.drive] = Kind::fraction;
            }
            for (int m = 0; m < ParamId::numLfos; ++m)
                kinds[ParamId::lfoRateHz (m)] = Kind::rate;
            for (int m = 0; m < ParamId::numEnvelopes; ++m)
            {
                kinds[ParamId::envAttack (m)] = Kind::seconds;
                kinds[ParamId::envDecay (m)] = Kind::seconds;
                kinds[ParamId::envSustain (m)] = Kind::fraction;
                kinds[ParamId::envRelease (m)] = Kind::seconds;
            }
            return kinds;
        }();
        return table;
    }

    juce::String fixed (double value, int decimals)
    {
        // No "-0.0": a value that rounds to zero is written without a sign.
        const auto rounded = std::round (value * std::pow (10.0, decimals)) / std::pow (10.0, decimals);
        // For example, -0.04 with one decimal rounds to -0.0, which equals 0.0 and is written
        // "0.0".
        return juce::String (rounded == 0.0 ? 0.0 : rounded, decimals);
    }

    juce::String signedFixed (double value, int decimals)
    {
        const auto text = fixed (value, decimals);
        // A sign is added unless the text is negative or zero, so 0.5 gives "+0.50" and 0 gives
        // "0.00".
        return text.startsWithChar ('-') || text == fixed (0.0, decimals) ? text : "+" + text;
    }

    juce::String timeText (double seconds)
    {
        // 999.6 ms would round to "1000 ms": that is already "1.00 s".
        if (std::abs (seconds) < 0.9995)
            return fixed (seconds * 1000.0, 0) + " ms";
        return fixed (seconds, 2) + " s";
    }

    /** The number at the start of text and the letters after it, lower case and without spaces. */
    std::optional<std::pair<double, juce::String>> split (const juce::String& text)
    {
        auto trimmed = text.trim().toLowerCase().removeCharacters (" ");
        // The letters "l" and "r" are accepted only at the start of the text.
        if (trimmed.startsWith ("l") || trimmed.startsWith ("r"))
            trimmed = trimmed.substring (1) + trimmed.substring (0, 1); // "l30" reads as "30l"

        const auto number = trimmed.initialSectionContainingOnly ("+-.0123456789");
        // Text with no digits fails to parse, except a lone "c", which reads as centre: 0 with the
        // unit "c".
        if (number.isEmpty() || ! number.containsAnyOf ("0123456789"))
        {
            if (trimmed == "c")
                return std::make_pair (0.0, juce::String ("c"));
            return std::nullopt;
        }
        return std::make_pair (number.getDoubleValue(), trimmed.substring (number.length()));
    }
}

ValueText::Kind ValueText::kindOf (const juce::String& paramId)
{
    const auto& table = kindTable();
    const auto found = table.find (paramId);
    return found != table.end() ? found->second : Kind::plain;
}

juce::String ValueText::toText (Kind kind, double value)
{
    switch (kind)
    {
        case Kind::whole:        return fixed (value, 0);
        case Kind::tempo:        return fixed (value, 1);
        // For example, 999.4 gives "999 Hz", and 1500 gives "1.50 kHz".
        case Kind::frequency:    return std::abs (value) < 999.5 ? fixed (value, 0) + " Hz" : fixed (value / 1000.0, 2) + " kHz";
        case Kind::rate:         return fixed (value, 2) + " Hz";
        case Kind::seconds:      return timeText (value);
        case Kind::milliseconds: return timeText (value / 1000.0);
        case Kind::decibels:     return fixed (value, 1) + " dB";
        case Kind::semitones:    return signedFixed (value, 2) + " st";
        case Kind::fraction:     return fixed (value * 100.0, 0) + " %";
        case Kind::cycle:        return fixed (value * 360.0, 0) + juce::String (juce::CharPointer_UTF8 ("\xc2\xb0"));
        case Kind::pan:
        {
            const auto percent = fixed (std::abs (value) * 100.0, 0);
            // Any pan that rounds to 0 % shows "C"; otherwise a side letter comes first, so -0.3
            // gives "L30".
            return percent == "0" ? juce::String ("C") : (value < 0.0 ? "L" : "R") + percent;
        }
        case Kind::plain:
        default:                 return fixed (value, 2);
    }
}

std::optional<double> ValueText::fromText (Kind kind, const juce::String& text)
{
    const auto parsed = split (text);
    if (! parsed.has_value())
        return std::nullopt;

    const auto [number, unit] = *parsed;
    switch (kind)
    {
        case Kind::frequency:
        // A unit beginning with "k" multiplies by 1000, so "2.5 kHz" reads as 2500.
        case Kind::rate:         return unit.startsWith ("k") ? number * 1000.0 : number;
        // Only "s" or "sec" means seconds. Any other unit, or none, is taken as milliseconds, so
        // "250" reads as 0.25.
        case Kind::seconds:      return unit == "s" || unit == "sec" ? number : number / 1000.0;
        case Kind::milliseconds: return unit == "s" || unit == "sec" ? number * 1000.0 : number;
        case Kind::fraction:     return number / 100.0;
        case Kind::cycle:        return number / 360.0;
        // "l30" is rearranged to "30l" and reads as -0.3, and "r30" reads as 0.3. A unit beginning
        // with "l" forces the value negative.
        case Kind::pan:          return unit.startsWith ("l") ? -std::abs (number) / 100.0 : number / 100.0;
        case Kind::plain:
        case Kind::whole:
        case Kind::tempo:
        case Kind::decibels:
        case Kind::semitones:
        default:                 return number;
    }
}

void ValueText::applyTo (juce::Slider& slider, const juce::String& paramId)
{
    const auto kind = kindOf (paramId);
    if (kind == Kind::plain)
        return; // the parameter's own text

    slider.textFromValueFunction = [kind] (double value) { return toText (kind, value); };
    slider.valueFromTextFunction = [kind, &slider] (const juce::String& text)
    {
        // Text that cannot be parsed leaves the slider at its current value.
        return fromText (kind, text).value_or (slider.getValue());
    };
    slider.updateText();
}
