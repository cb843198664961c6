#include "editor/AudioProblemNotice.h"

#include "editor/Palette.h"
#include "editor/UiFonts.h"

namespace
{
    constexpr float fontHeight = 13.0f;
}

AudioProblemNotice::AudioProblemNotice (std::function<juce::String()> problemProvider)
    : provider (std::move (problemProvider))
{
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
    g.setFont (getUiFontBold (fontHeight));
    g.drawFittedText (shown, getLocalBounds(), juce::Justification::centredLeft, 2);
}
