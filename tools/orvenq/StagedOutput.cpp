/*
 * Checks a target before anything is written to it, gives out one temporary per target, and on
 * commit moves those temporaries onto their targets in the order they were added.
 */
#include "StagedOutput.h"

#include "state/RegularFile.h"

juce::String StagedOutput::whyNotWritable (const juce::File& target)
{
    if (target.isDirectory())
        return "it is a folder";
    if (! target.getParentDirectory().isDirectory())
        return "its folder does not exist";

    // Moving a finished file onto a device or a FIFO would replace it.
    if (target.exists())
        if (const auto reason = RegularFile::whyNotRegular (target); reason.isNotEmpty())
            return reason;
    return {};
}

juce::File StagedOutput::add (const juce::File& target)
{
    files.push_back (std::make_unique<juce::TemporaryFile> (target));
    return files.back()->getFile();
}

bool StagedOutput::commit()
{
    // Stops at the first move that fails and returns false, so no temporary added after that one
    // is moved.
    for (auto& file : files)
        if (! file->overwriteTargetFileWithTemporary())
            return false;
    return true;
}
