// Reads the state the Standalone saved when it quit (the "filterState" value of
// its settings file, the base64 of the processor's state) back through the
// processor, as the Standalone does at its next start, and checks it.
//
// Usage: orvenq_saved_state_check SETTINGS_FILE CHECK...
//   route:SOURCE:PARAMETER   a modulation route of SOURCE (0 LFO 1 .. 3 ENV 2) to PARAMETER
//   PARAMETER=VALUE          the parameter's plain value (0 or 1 for a switch)
// Prints one line per check; exits 0 when all hold.

#include "plugin/KarvoAudioProcessor.h"

#include <iostream>

namespace
{
bool loadSavedState (const juce::File& settingsFile, KarvoAudioProcessor& processor)
{
    juce::PropertiesFile settings (settingsFile, {});
    juce::MemoryBlock state;
    if (! state.fromBase64Encoding (settings.getValue ("filterState")) || state.isEmpty())
    {
        std::cout << "FAILED: " << settingsFile.getFullPathName() << " holds no saved state\n";
        return false;
    }
    processor.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

bool hasRoute (KarvoAudioProcessor& processor, int source, const juce::String& target)
{
    for (const auto& route : processor.getRoutesForTarget (target))
        if (route.source == source)
            return true;
    return false;
}

bool check (KarvoAudioProcessor& processor, const juce::String& expectation)
{
    if (expectation.startsWith ("route:"))
    {
        const auto source = expectation.fromFirstOccurrenceOf (":", false, false).upToFirstOccurrenceOf (":", false, false);
        const auto target = expectation.fromLastOccurrenceOf (":", false, false);
        return hasRoute (processor, source.getIntValue(), target);
    }

    const auto id = expectation.upToFirstOccurrenceOf ("=", false, false);
    const auto* value = processor.getParameterState().getRawParameterValue (id);
    if (value == nullptr || ! expectation.contains ("="))
        return false;
    return std::abs (value->load() - expectation.fromFirstOccurrenceOf ("=", false, false).getFloatValue()) < 1.0e-4f;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: orvenq_saved_state_check SETTINGS_FILE CHECK...\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    KarvoAudioProcessor processor;
    if (! loadSavedState (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]), processor))
        return 1;

    int failed = 0;
    for (int i = 2; i < argc; ++i)
    {
        const bool holds = check (processor, argv[i]);
        std::cout << (holds ? "ok: " : "FAILED: ") << argv[i] << " in the saved state\n";
        failed += holds ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
