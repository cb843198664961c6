#include "fuzz/FuzzFailure.h"
#include "fuzz/StateInvariants.h"
#include "state/AppFolders.h"
#include "plugin/KarvoAudioProcessor.h"

#include <cstdlib>

// libFuzzer target: arbitrary bytes as a file in the custom preset library,
// loaded by name as the editor loads a user's preset. The same rules as for
// host state hold; a load that is refused says why, one that succeeds read
// a state, and loading never touches the file. The library lives in a home folder of the target's own.

namespace
{
    const juce::String presetName ("Fuzzed");

    /** A home folder of the target's own, so the library is not the user's. */
    juce::File useOwnHome()
    {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("orvenq-preset-fuzz", "");
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        return home;
    }

    struct PresetTarget
    {
        PresetTarget()
        {
            FuzzFailure::abortIf (file == juce::File() ? "no preset file" : "", "the set-up");
            FuzzFailure::abortIf (invariants.checkRoundTrip(), "the baseline state");
        }

        ~PresetTarget() { home.deleteRecursively(); }

        juce::String check (const uint8_t* data, size_t size)
        {
            // Written so, an empty input is an empty file rather than none.
            if (! file.deleteFile() || ! file.create() || ! file.appendData (data, size))
                return "cannot write the preset file";

            auto loaded = juce::Result::ok();
            const auto failure = invariants.check (data, size, [&] { loaded = processor.loadCustomPreset (presetName); });
            invariants.resetToBaseline();

            if (failure.isNotEmpty())
                return failure;
            if (loaded.failed() && loaded.getErrorMessage().isEmpty())
                return "the library refused a preset file without a reason";
            if (loaded.wasOk() && ! StateInvariants::mayBeTaken (data, size))
                return "the library loaded a file that is not a state as a success";

            juce::MemoryBlock after;
            if (! file.loadFileAsData (after) || ! after.matches (data, size))
                return "loading changed the preset file";

            return {};
        }

        juce::File home { useOwnHome() };
        KarvoAudioProcessor processor;
        StateInvariants invariants { processor, 2 };
        juce::File file { AppFolders::getCustomPresetFile (presetName) };
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static PresetTarget target;
    FuzzFailure::abortIf (target.check (data, size), "the preset load");
    return 0;
}
