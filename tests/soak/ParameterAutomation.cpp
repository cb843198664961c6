#include "soak/ParameterAutomation.h"

ParameterAutomation::ParameterAutomation (juce::AudioProcessor& processor, const juce::StringArray& heldIds)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (! heldIds.contains (ranged->paramID))
                automated.push_back (ranged);
}

int ParameterAutomation::step (juce::Random& random, int maxChanges)
{
    const int changes = random.nextInt (maxChanges + 1);

    for (int i = 0; i < changes; ++i)
    {
        auto* parameter = automated[(size_t) random.nextInt ((int) automated.size())];

        // A quarter of the moves go to an end of the range.
        const auto draw = random.nextFloat();
        const auto value = draw < 0.125f ? 0.0f : draw < 0.25f ? 1.0f : random.nextFloat();

        // Snapped as a host's automation of a choice or a switch arrives.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (parameter->convertFrom0to1 (value)));
    }

    return changes;
}
