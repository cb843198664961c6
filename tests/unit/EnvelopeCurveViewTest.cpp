#include "editor/ComponentImage.h"
#include "editor/panels/EnvelopeCurveView.h"
#include "params/ParamIds.h"
#include "unit/support/ParameterProcessor.h"
#include "unit/support/SyntheticMouse.h"

#include <gtest/gtest.h>

// At 300 x 100 the outline's corners sit at x 6, 69.36 (attack peak), 132.72
// (decay end), 213.36 (sustain end) and 294 (release end); the bottom is at
// y 78, above the 16 px strip the hint has to itself, and a level L at y 78 - 72 L.
namespace
{
    using Handle = EnvelopeCurveView::Handle;

    constexpr float peakX = 69.36f, decayEndX = 132.72f, sustainEndX = 213.36f, releaseEndX = 294.0f;
    constexpr float bottom = 78.0f, height = 72.0f;
    constexpr float plateau = bottom - 0.5f * height; // the sustain of 0.5 each test starts from

    class EnvelopeCurveViewTest : public ::testing::Test
    {
    protected:
        static constexpr int env = 1;

        void SetUp() override
        {
            view.setSize (300, 100);
            processor.setPlain (ParamId::envSustain (env), 0.5f);
            processor.events.clear();
        }

        float normalised (const juce::String& id) const { return processor.state.getParameter (id)->getValue(); }

        void publish (int stage, float level)
        {
            processor.published.envStage[env] = stage;
            processor.published.envLevel[env] = level;
        }

        void tick() { ComponentImage::advanceTimers (view, 1); }

        ParameterProcessor processor;
        EnvelopeCurveView view { processor.state, processor.published, env };
        SyntheticMouse mouse { view };
    };

    void expectPoint (std::optional<juce::Point<float>> actual, juce::Point<float> expected)
    {
        ASSERT_TRUE (actual.has_value());
        EXPECT_NEAR (actual->x, expected.x, 0.01f);
        EXPECT_NEAR (actual->y, expected.y, 0.01f);
    }
}

TEST_F (EnvelopeCurveViewTest, DraggingTheHandlesSetsTimesAndSustain)
{
    struct Case
    {
        const char* name;
        juce::Point<float> from, to;
        const char* parameter;
        float expected;
    };
    const auto attack = ParamId::envAttack (env), decay = ParamId::envDecay (env);
    const auto sustain = ParamId::envSustain (env), release = ParamId::envRelease (env);
    const Case cases[] = {
        { "attack left of the start", { peakX, 6.0f }, { 0.0f, 40.0f }, attack.toRawUTF8(), 0.0f },
        { "attack halfway", { peakX + 5.0f, 10.0f }, { 6.0f + (peakX - 6.0f) * 0.5f, 80.0f }, attack.toRawUTF8(), 0.5f },
        { "decay a quarter", { decayEndX, plateau }, { peakX + (decayEndX - peakX) * 0.25f, plateau }, decay.toRawUTF8(), 0.25f },
        { "sustain to the bottom", { decayEndX, plateau }, { decayEndX, bottom + 30.0f }, sustain.toRawUTF8(), 0.0f },
        { "sustain near the top", { decayEndX, plateau }, { decayEndX, 6.0f + height * 0.1f }, sustain.toRawUTF8(), 0.9f },
        { "release three quarters", { releaseEndX, bottom }, { sustainEndX + (releaseEndX - sustainEndX) * 0.75f, 0.0f },
          release.toRawUTF8(), 0.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.setPlain (sustain, 0.5f);
        mouse.dragFromTo (c.from, c.to);
        EXPECT_NEAR (normalised (c.parameter), c.expected, 0.002f);
    }

    // The handle stays at its x while the sustain moves it up and down.
    EXPECT_EQ (view.valueToPoint (Handle::decaySustain, 0.0f), juce::Point<float> (decayEndX, bottom));
    EXPECT_EQ (view.valueToPoint (Handle::decaySustain, 1.0f), juce::Point<float> (decayEndX, 6.0f));

    processor.events.clear();
    mouse.dragFromTo ({ peakX + 12.0f, 6.0f }, { 6.0f, 6.0f });
    EXPECT_TRUE (processor.changedIds().empty()) << "12 px from every handle grabs nothing";
}

TEST_F (EnvelopeCurveViewTest, ADragIsOneGesturePerParameterItWrites)
{
    mouse.down ({ decayEndX, plateau });
    for (float step = 1.0f; step <= 4.0f; ++step)
        mouse.drag ({ decayEndX - 10.0f * step, plateau + 5.0f * step });
    mouse.up();

    EXPECT_TRUE (processor.changesInsideGestures());
    EXPECT_EQ (processor.changedIds(), (std::set<juce::String> { ParamId::envDecay (env), ParamId::envSustain (env) }));
}

TEST_F (EnvelopeCurveViewTest, LiveDotFollowsTheStageOnTheOutline)
{
    // Sustain 0.5: the plateau at y 42.
    struct Case { const char* name; int stage; float level; std::optional<juce::Point<float>> expected; };
    const Case cases[] = {
        { "idle: no dot", 0, 0.7f, std::nullopt },
        { "attack", 1, 0.5f, juce::Point<float> (6.0f + (peakX - 6.0f) * 0.5f, plateau) },
        { "decay halfway to the sustain", 2, 0.75f, juce::Point<float> ((peakX + decayEndX) * 0.5f, bottom - height * 0.75f) },
        { "sustain: middle of the plateau at any level", 3, 0.3f,
          juce::Point<float> ((decayEndX + sustainEndX) * 0.5f, bottom - height * 0.3f) },
        { "release halfway", 4, 0.25f, juce::Point<float> ((sustainEndX + releaseEndX) * 0.5f, bottom - height * 0.25f) },
        { "any stage above 3 is the release", 9, 0.25f, juce::Point<float> ((sustainEndX + releaseEndX) * 0.5f, bottom - height * 0.25f) },
        { "release seen first above the sustain starts at the sustain point", 4, 0.9f,
          juce::Point<float> (sustainEndX, plateau) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        publish (c.stage, c.level);
        if (c.expected.has_value())
            expectPoint (view.liveDotPosition(), *c.expected);
        else
            EXPECT_FALSE (view.liveDotPosition().has_value());
    }
}

TEST_F (EnvelopeCurveViewTest, ReleaseDotStaysOnTheReleaseSlope)
{
    // A note-off during the decay, at 0.9 above the sustain of 0.5: halfway down
    // from 0.9 the dot is halfway along the slope, not left of the sustain point.
    publish (2, 0.9f);
    tick();
    publish (4, 0.9f);
    tick();
    publish (4, 0.45f);
    expectPoint (view.liveDotPosition(), { (sustainEndX + releaseEndX) * 0.5f, bottom - height * 0.25f });

    // No sustain: the slope runs along the bottom, and the dot along it from the sustain point.
    processor.setPlain (ParamId::envSustain (env), 0.0f);
    publish (1, 1.0f);
    tick();
    publish (4, 1.0f);
    tick();
    publish (4, 0.25f);
    expectPoint (view.liveDotPosition(), { sustainEndX + (releaseEndX - sustainEndX) * 0.75f, bottom });
}

TEST_F (EnvelopeCurveViewTest, LoopingIsWrittenTopRightOnlyWhileTheEnvelopeLoops)
{
    const auto still = ComponentImage::render (view);
    processor.setPlain (ParamId::envLoop (env), 1.0f);
    const auto looping = ComponentImage::render (view);

    const juce::Rectangle<int> label (200, 6, 94, 16);
    int changedInLabel = 0, changedElsewhere = 0;
    for (int y = 0; y < still.getHeight(); ++y)
        for (int x = 0; x < still.getWidth(); ++x)
            if (still.getPixelAt (x, y) != looping.getPixelAt (x, y))
                ++(label.contains (x, y) ? changedInLabel : changedElsewhere);

    EXPECT_GT (changedInLabel, 20);
    EXPECT_EQ (changedElsewhere, 0);
}

TEST_F (EnvelopeCurveViewTest, ViewTooSmallToDivideByWritesNothingWhateverTheMouseDoes)
{
    for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (10, 10) })
    {
        SCOPED_TRACE (size.toString());
        view.setSize (size.x, size.y);

        for (const auto position : { juce::Point<float> (0, 0), juce::Point<float> (5, 5), juce::Point<float> (6, 6),
                                     juce::Point<float> (9, 3) })
        {
            mouse.down (position);
            mouse.drag (position + juce::Point<float> (3.0f, 2.0f));
            mouse.drag (position + juce::Point<float> (-40.0f, 90.0f));
            mouse.up();
        }

        EXPECT_TRUE (processor.changedIds().empty());
    }
}
