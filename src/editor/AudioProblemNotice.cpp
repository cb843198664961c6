/*
 * Polls its provider on a timer and paints the last text it returned in red, painting nothing
 * while that text is empty.
 */
#include "editor/AudioProblemNotice.h"

#include "editor/look/Palette.h"
#include "editor/look/UiFonts.h"

AudioProblemNotice::AudioProblemNotice (std::function<juce::String()> problemProvider)
    : provider (std::move (problemProvider))
{
    // Clicks pass through to whatever lies beneath the notice.
    setInterceptsMouseClicks (false, false);
    refresh();
    startTimer (pollIntervalMs);
}

AudioProblemNotice::~AudioProblemNotice()
{
    stopTimer();
}

void AudioProblemNotice::refresh()
{
    auto problem = provider();
    // Unchanged text skips the repaint on every poll.
    if (problem == shown)
        return;

    shown = std::move (problem);
    repaint();
}

void AudioProblemNotice::paint (juce::Graphics& g)
{
    if (shown.isEmpty())
        return;

    g.setColour (Palette::meterRed);
    g.setFont (getUiFontBold (textFloorHeight));
    g.drawFittedText (shown, getLocalBounds(), juce::Justification::centredLeft, 2);
}
