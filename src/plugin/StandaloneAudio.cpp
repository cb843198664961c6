#include "plugin/StandaloneAudio.h"

// Builds without the Standalone (the Windows module) have no player to ask.
#if JucePlugin_Build_Standalone
 #include <juce_audio_devices/juce_audio_devices.h>
 #include <juce_audio_utils/juce_audio_utils.h>
 #include <juce_gui_extra/juce_gui_extra.h>

 #include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#endif

juce::String StandaloneAudio::describeProblem()
{
   #if JucePlugin_Build_Standalone
    // Null in a plug-in, and in the Standalone until its window exists.
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr || holder->deviceManager.getCurrentAudioDevice() != nullptr)
        return {};

    const auto type = holder->deviceManager.getCurrentAudioDeviceType();
    return "No audio device is open" + (type.isNotEmpty() ? " (" + type + ")" : juce::String())
           + ": choose one in Options > Audio/MIDI Settings";
   #else
    return {};
   #endif
}
