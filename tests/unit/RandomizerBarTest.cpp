#include "ProcessorHarness.h"
#include "editor/RandomizerBar.h"

// The header's randomizer row: the button randomizes exactly as the processor
// does for the chosen genre and mode, and the boxes come back from the
// processor's selections.

using namespace ProcessorHarness;

TEST (RandomizerBar, RandomizeGivesWhatTheProcessorGivesForTheChosenGenreAndMode)
{
    KarvoAudioProcessor processor, twin;
    processor.seedRandomizer (42);
    twin.seedRandomizer (42);

    RandomizerBar bar (processor);
    bar.getGenreBox().setSelectedId (4, juce::dontSendNotification);
    bar.getModeBox().setSelectedId (1, juce::dontSendNotification);   // "Melody"
    bar.randomize();
    twin.randomize (RandomizeMode::melody, 1.0f, 3);

    int differences = 0;
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        differences += plain (processor, id) != plain (twin, id) ? 1 : 0;
    }
    EXPECT_EQ (differences, 0);

    EXPECT_EQ (processor.getEditorSelections().randomizerGenreIndex, 3);
    EXPECT_EQ (processor.getEditorSelections().randomizerMode, RandomizeMode::melody);
}

TEST (RandomizerBar, BoxesComeBackFromTheProcessorsSelections)
{
    KarvoAudioProcessor processor;
    auto selections = processor.getEditorSelections();
    selections.randomizerGenreIndex = 2;
    selections.randomizerMode = RandomizeMode::rhythm;
    processor.setEditorSelections (selections);

    RandomizerBar bar (processor);
    EXPECT_EQ (bar.getGenreBox().getText(), processor.getGenreTable()[2].name);
    EXPECT_EQ (bar.getModeBox().getText(), "Rhythm");

    selections.randomizerGenreIndex = 99;
    processor.setEditorSelections (selections);
    EXPECT_EQ (RandomizerBar (processor).getGenreBox().getSelectedId(), (int) processor.getGenreTable().size());
}
