#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

// The interface typeface, Roboto Condensed, made once per process from the
// font files compiled into the plug-in. Regular and bold are separate faces:
// asking JUCE for the bold style of an embedded face would look the family up
// among the system's fonts instead, and find nothing on most machines.
class EmbeddedTypefaces : public juce::DeletedAtShutdown
{
public:
    EmbeddedTypefaces();
    ~EmbeddedTypefaces() override;

    juce::Typeface::Ptr getRegular() const noexcept { return regular; }
    juce::Typeface::Ptr getBold() const noexcept { return bold; }

    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)

private:
    juce::Typeface::Ptr regular, bold;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedTypefaces)
};
