/*
 * Wraps writes made during a mouse drag in change gestures. setNormalised opens the gesture of a
 * parameter the first time it is written, and end closes every open gesture and forgets them.
 * Because the destructor calls end, a drag object that goes away mid-drag still closes its
 * gestures.
 */
#include "editor/controls/ParameterDrag.h"

#include <algorithm>
#include <cmath>

ParameterDrag::~ParameterDrag()
{
    end();
}

void ParameterDrag::setNormalised (juce::RangedAudioParameter* parameter, float normalised)
{
    if (parameter == nullptr || ! std::isfinite (normalised))
        return;

    // The search keeps each parameter in the list once, so every begin gesture is matched by
    // exactly one end gesture.
    if (std::find (inGesture.begin(), inGesture.end(), parameter) == inGesture.end())
    {
        inGesture.push_back (parameter);
        parameter->beginChangeGesture();
    }

    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}

void ParameterDrag::setPlain (juce::RangedAudioParameter* parameter, float plain)
{
    // Converts from the parameter's range to 0..1; setNormalised then clamps the result.
    if (parameter != nullptr && std::isfinite (plain))
        setNormalised (parameter, parameter->convertTo0to1 (plain));
}

void ParameterDrag::end()
{
    for (auto* parameter : inGesture)
        parameter->endChangeGesture();

    inGesture.clear();
}

float readPlain (const juce::RangedAudioParameter* parameter)
{
    // Reads the normalised value and converts it back into the parameter's own range.
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}
