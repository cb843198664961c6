#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// The files one command writes. Each is written to a temporary beside its
// target and all are moved into place together once every one of them is
// complete, so a failure or an interruption leaves every existing file as
// it was and no partial file under a target's name; temporaries that were
// not moved are deleted with this object.
class StagedOutput
{
public:
    /** Why a target cannot be written (it is a folder or another thing that
        is not a file, its folder does not exist); empty when it can. */
    static juce::String whyNotWritable (const juce::File& target);

    /** The temporary to write for target. */
    juce::File add (const juce::File& target);

    /** Moves every temporary onto its target; false if a move failed. */
    bool commit();

private:
    std::vector<std::unique_ptr<juce::TemporaryFile>> files;
};
