/*
 * Tests the limiter meter panel by driving it directly instead of through a running message loop.
 * The fixture writes levels into a PublishedValues record and calls the meter's timer callback by
 * hand, so each call is exactly one display step. It then renders the component to an image and
 * counts pixels near palette colours inside fixed rectangles. The tests cover the layout at the
 * design size, how fast peaks fall, the decibel texts and their colours, bar fill heights, and
 * layout at tiny sizes.
 */
#include "editor/ComponentImage.h"
#include "editor/look/Palette.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/panels/LimiterMeterComponent.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace
{
    class LimiterMeterTest : public ::testing::Test
    {
    protected:
        LimiterMeterTest()
        {
            // The look and feel is set before any render and is cleared in the destructor, so the
            // meter no longer points at it while the members are destroyed.
            meter.setLookAndFeel (&look);
            // The layout test and the bar coordinates below assume this design size.
            meter.setSize (LimiterMeterComponent::designWidth, LimiterMeterComponent::designHeight);
        }

        ~LimiterMeterTest() override { meter.setLookAndFeel (nullptr); }

        // Calling through the juce::Timer base, where timerCallback is public, advances the
        // display once per call with no real timer running.
        void tick (int times = 1)
        {
            for (int i = 0; i < times; ++i)
                static_cast<juce::Timer&> (meter).timerCallback();
        }

        /** Shows these levels at once: a rise needs one tick. */
        void show (float inputDb, float outputDb, float reductionDb)
        {
            published.inputLevelDb = inputDb;
            published.outputLevelDb = outputDb;
            published.gainReductionDb = reductionDb;
            tick();
        }

        KarvoAudioProcessor processor;
        // The meter reads its levels from this record on each tick, so a test writes fields here
        // and then ticks.
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
        // Declared after processor and published, which it takes by reference, so both are
        // constructed before it.
        LimiterMeterComponent meter { ControlContext { processor.getParameterState(), processor, published } };
    };

    // At the design size the bars are 16 x 70 with their tops at y 112: IN at x 31, OUT at 97, GR at 163.
    constexpr int barTop = 112, barHeight = 70, barBottom = barTop + barHeight;
    constexpr int barX[] = { 31, 97, 163 };
}

TEST_F (LimiterMeterTest, LayoutAtTheDesignSize)
{
    // The knob and the lock button share the top row. Below them, three 66-wide meter areas sit
    // side by side at x 6, 72 and 138, each 110 high from y 92.
    EXPECT_EQ (meter.getLockButton().getBounds(), juce::Rectangle<int> (158, 6, 46, 22));
    EXPECT_EQ (meter.getThresholdKnob().getBounds(), juce::Rectangle<int> (6, 6, 152, 80));
    EXPECT_EQ (meter.getMeterArea (LimiterMeterComponent::input), juce::Rectangle<int> (6, 92, 66, 110));
    EXPECT_EQ (meter.getMeterArea (LimiterMeterComponent::output), juce::Rectangle<int> (72, 92, 66, 110));
    EXPECT_EQ (meter.getMeterArea (LimiterMeterComponent::reduction), juce::Rectangle<int> (138, 92, 66, 110));
}

TEST_F (LimiterMeterTest, PeaksShowAtOnceAndFall1Point2DecibelsPerTick)
{
    // A single tick after show is enough for a rise to appear in full.
    show (0.0f, -6.0f, 9.0f);
    EXPECT_EQ (meter.getShownValue (LimiterMeterComponent::input), 0.0f);
    EXPECT_EQ (meter.getShownValue (LimiterMeterComponent::output), -6.0f);
    EXPECT_EQ (meter.getShownValue (LimiterMeterComponent::reduction), 9.0f);

    published.inputLevelDb = -100.0f;
    published.outputLevelDb = -7.0f;
    published.gainReductionDb = 0.0f;
    struct Step { int ticks; float input, output, reduction; };
    // Input falls 1.2 dB per tick from 0, giving -1.2 and -2.4; after 48 more (50 in all) it is at
    // -60, and 40 more reach -100, where it stops. Reduction falls from 9 to 7.8 and 6.6, and
    // reaches 0 within 8 ticks. Output would reach -7.2 after one tick but stops at the published
    // -7.
    const Step steps[] = { { 1, -1.2f, -7.0f, 7.8f }, { 1, -2.4f, -7.0f, 6.6f }, { 48, -60.0f, -7.0f, 0.0f }, { 40, -100.0f, -7.0f, 0.0f } };
    for (const auto& step : steps)
    {
        tick (step.ticks);
        EXPECT_NEAR (meter.getShownValue (LimiterMeterComponent::input), step.input, 1e-3f);
        EXPECT_NEAR (meter.getShownValue (LimiterMeterComponent::output), step.output, 1e-3f) << "stops at the current value";
        EXPECT_NEAR (meter.getShownValue (LimiterMeterComponent::reduction), step.reduction, 1e-3f);
    }
}

TEST_F (LimiterMeterTest, ValueTexts)
{
    struct Case { float decibels; const char* text; };
    // Both -100 and -99 read "-inf" while -60 prints as a number. Positive values take a plus
    // sign, and 0 and -0 both read "+0.0".
    const Case cases[] = { { -100.0f, "-inf" }, { -99.0f, "-inf" }, { -60.0f, "-60.0" }, { -12.0f, "-12.0" },
                           { 1.5f, "+1.5" }, { 0.0f, "+0.0" }, { -0.0f, "+0.0" }, { -3.0f, "-3.0" }, { -30.0f, "-30.0" } };
    for (const auto& c : cases)
        EXPECT_EQ (LimiterMeterComponent::formatDecibels (c.decibels), c.text) << c.decibels;
}

// A reduction of 0 dB is shown negated; -0.0 passed a ">= 0" test and printed "+-0.0".
TEST_F (LimiterMeterTest, ReductionTextAtRestReadsPlusZeroInCream)
{
    // Lies inside the GR meter area (138..204), just under the bars, which end at y 182.
    const juce::Rectangle<int> reductionText (142, 184, 58, 16);
    struct Case { float reduction; juce::Colour colour; };
    // Values of 0 and 0.05 dB keep the text cream, while 0.2 dB and above turn it orange.
    const Case cases[] = { { 0.0f, Palette::cream }, { 0.05f, Palette::cream }, { 0.2f, Palette::orange }, { 3.0f, Palette::orange } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reduction);
        show (-100.0f, -100.0f, c.reduction);
        const auto image = ComponentImage::render (meter);
        const auto other = c.colour == Palette::cream ? Palette::orange : Palette::cream;
        EXPECT_GT (ImageChecks::pixelsNear (image, reductionText, c.colour, 3), 5);
        // Besides more than five pixels near the expected colour, the other colour must not appear
        // at all in the text box.
        EXPECT_EQ (ImageChecks::pixelsNear (image, reductionText, other, 3), 0);
    }
}

TEST_F (LimiterMeterTest, BarsFillWithTheLevelAndTurnRedAboveMinus3Point9Decibels)
{
    struct Case { const char* name; float level, reduction; int fillHeight; juce::Colour levelColour; };
    // The existing per-case comments read as floor ((level + 60) / 66 * 70). For example, -4.5
    // gives 55.5 / 66 * 70 = 58.9, which floors to 58 rows.
    const Case cases[] = {
        { "silence", -100.0f, 0.0f, 0, {} },
        { "bottom of the scale", -60.0f, 0.0f, 0, {} },
        { "below the red zone", -4.5f, 2.0f, 58, Palette::accent },   // 55.5 / 66 of 70
        { "in the red zone", -3.0f, 12.0f, 60, Palette::meterRed },   // 57 / 66 of 70
        { "full", 6.0f, 24.0f, 70, Palette::meterRed },
        { "beyond full", 20.0f, 30.0f, 70, Palette::meterRed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cases ascend, and a fall stops at the current value, so 60 ticks (72 dB) bring down
        // anything the previous case left. The second show then sets exactly this case's levels.
        show (c.level, c.level, c.reduction);
        tick (60); // the previous case's peaks fall away
        show (c.level, c.level, c.reduction);
        const auto image = ComponentImage::render (meter);

        // Only IN and OUT are checked here, both fed the same level; GR is checked below against
        // its own scale.
        for (int m = 0; m < 2; ++m)
        {
            // The column is 8 wide, inset 4 from the 16-wide bar's left edge, so the bar's edges
            // stay out of the count.
            const juce::Rectangle<int> column (barX[m] + 4, barTop, 8, barHeight);
            const auto lit = ImageChecks::pixelsNear (image, column, Palette::accent, 2) + ImageChecks::pixelsNear (image, column, Palette::meterRed, 2);
            // Each filled row adds 8 lit pixels, and a tolerance of two rows absorbs rounding at
            // the top of the fill.
            EXPECT_NEAR (lit, 8 * c.fillHeight, 8 * 2) << "meter " << m;
            // With three rows or fewer, the pixel 2 above the bottom may not be filled, so its
            // colour is sampled only for taller fills.
            if (c.fillHeight > 3)
                ImageChecks::expectColour (image.getPixelAt (barX[m] + 8, barBottom - 2), c.levelColour, 2);
        }

        // GR uses a 24 dB full scale: 2 dB gives floor (5.83) = 5 rows, and 30 dB gives 87.5,
        // which is capped to 70.
        const auto reductionFill = juce::jmin (barHeight, (int) std::floor ((float) barHeight * c.reduction / 24.0f));
        const juce::Rectangle<int> reductionColumn (barX[2] + 4, barTop, 8, barHeight);
        EXPECT_NEAR (ImageChecks::pixelsNear (image, reductionColumn, Palette::orange, 2), 8 * reductionFill, 8 * 2);
    }
}

TEST_F (LimiterMeterTest, TinySizesLayOutWithoutNegativeSizesAndPaint)
{
    // The sizes include zero and sizes far narrower or shorter than the design size; the render
    // call has no check of its own, so the test needs it only to complete.
    for (const auto& size : { juce::Point<int> (0, 0), { 5, 5 }, { 12, 12 }, { 40, 90 }, { 210, 20 } })
    {
        SCOPED_TRACE (size.toString());
        meter.setSize (size.x, size.y);
        for (auto* child : meter.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
        }
        show (3.0f, 3.0f, 6.0f);
        ComponentImage::render (meter);
    }
}
