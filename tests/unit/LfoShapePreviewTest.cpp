#include "editor/ComponentImage.h"
#include "editor/look/ModSources.h"
#include "editor/panels/LfoShapePreview.h"
#include "params/ParamIds.h"
#include "unit/support/ImageChecks.h"
#include "unit/support/ParameterProcessor.h"

#include <gtest/gtest.h>

// At 300 x 100 the plot is 288 x 88 from (6, 6); the centre line is at y 50
// and a shape value v at y 50 - 42.24 v.
namespace
{
    constexpr int lfo = 0;

    class LfoShapePreviewTest : public ::testing::Test
    {
    protected:
        void SetUp() override { preview.setSize (300, 100); }

        juce::Image renderWaveform (int waveform, float phase = 0.0f)
        {
            processor.setPlain (ParamId::lfoWaveform (lfo), (float) waveform);
            processor.published.lfoPhase[lfo] = phase;
            ComponentImage::advanceTimers (preview, 1); // the dot is drawn where the timer last saw the phase
            return ComponentImage::render (preview);
        }

        ParameterProcessor processor;
        LfoShapePreview preview { processor.state, processor.published, lfo };
    };

    bool colourNear (const juce::Image& image, juce::Point<float> centre, juce::Colour colour)
    {
        return ImageChecks::pixelsNear (image, juce::Rectangle<int> (3, 3).withCentre (centre.roundToInt()), colour, 40) > 0;
    }

    int brightestRed (const juce::Image& image)
    {
        int brightest = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
        return brightest;
    }
}

TEST_F (LfoShapePreviewTest, DrawsEachFixedShapeWithADotAtThePhase)
{
    // Values at a quarter cycle worked out by hand: sine 1, triangle 0, saw -0.5, saw down 0.5, square 1.
    struct Case { const char* name; int waveform; float quarterValue; float midValue; };
    const Case cases[] = { { "sine", 0, 1.0f, 0.0f }, { "triangle", 1, 0.0f, 1.0f }, { "saw", 2, -0.5f, 0.0f },
                           { "saw down", 3, 0.5f, 0.0f }, { "square", 4, 1.0f, -1.0f } };
    const auto colour = getModSourceColour (lfo);
    auto pointAt = [] (float phase, float value) { return juce::Point<float> (6.0f + 288.0f * phase, 50.0f - 42.24f * value); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = renderWaveform (c.waveform, 0.5f);
        EXPECT_TRUE (colourNear (image, pointAt (0.25f, c.quarterValue), colour));
        EXPECT_FALSE (colourNear (image, pointAt (0.25f, c.quarterValue + 0.6f * (c.quarterValue > 0 ? -1.0f : 1.0f)), colour));
        EXPECT_TRUE (colourNear (image, pointAt (0.5f, c.midValue), juce::Colours::white)) << "live dot";
    }
}

TEST_F (LfoShapePreviewTest, NamesTheRandomShapesAndShowsNothingForTheCustomShape)
{
    // Text is dim (red 138); the empty screen's brightest pixel, where the
    // centre line crosses the middle of the grid, has red 100.
    EXPECT_GT (brightestRed (renderWaveform (5)), 120);
    EXPECT_GT (brightestRed (renderWaveform (6)), 120);
    EXPECT_NE (renderWaveform (5).getPixelAt (120, 50), renderWaveform (6).getPixelAt (120, 50));

    const auto custom = renderWaveform (7, 0.3f);
    EXPECT_LT (brightestRed (custom), 120) << "no name, curve or dot for the custom shape";
}
