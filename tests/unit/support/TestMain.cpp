#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The processor's parameter state runs timers and asynchronous updates, which
// need JUCE's message manager, as every host provides.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
