#pragma once

#include "PluginChecks.h"

namespace EditorCheck
{
    /** Opens the plug-in's editor in a desktop window, lets it paint, checks
        its size (expectedScalePercent of the design size, unless 0) and what it
        drew, and writes a screenshot to the given file. */
    void check (juce::AudioPluginInstance& plugin, int expectedScalePercent, const juce::File& screenshot,
                PluginChecks::Failures& failures);
}
