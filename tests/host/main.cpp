#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// Plug-in hosting needs JUCE's message manager, as in a DAW.
int main (int argc, char** argv)
{
    // A DAW is an application: JUCE's X11 layer then ignores the errors that a
    // display without a window manager (Xvfb) causes, instead of exiting.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
