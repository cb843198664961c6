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

// A handle moves its values by how far the mouse moved from where it grabbed
// the handle, whichever point of the handle it grabbed: a time by the move's
// share of its stage's width, the sustain by its share of the height.
TEST_F (EnvelopeCurveViewTest, DraggingAHandleMovesItsValuesByTheMouseMove)
{
    struct Case
    {
        const char* name;
        juce::Point<float> grab, move;
        const char* parameter;
        float expected;  // normalised, from 0.3 for the times and 0.5 for the sustain
    };
    const auto attack = ParamId::envAttack (env), decay = ParamId::envDecay (env);
    const auto sustain = ParamId::envSustain (env), release = ParamId::envRelease (env);
    const auto attackSpan = peakX - 6.0f, decaySpan = decayEndX - peakX, releaseSpan = releaseEndX - sustainEndX;
    const Case cases[] = {
        { "attack nudged 3 px", { peakX, 6.0f }, { 3.0f, 0.0f }, attack.toRawUTF8(), 0.3f + 3.0f / attackSpan },
        { "attack grabbed off centre, moved right", { peakX + 5.0f, 10.0f }, { 0.2f * attackSpan, 40.0f }, attack.toRawUTF8(), 0.5f },
        { "attack past the start stops at 0", { peakX, 6.0f }, { -200.0f, 0.0f }, attack.toRawUTF8(), 0.0f },
        { "decay a quarter of its stage", { decayEndX, plateau }, { 0.25f * decaySpan, 0.0f }, decay.toRawUTF8(), 0.55f },
        { "decay handle straight up keeps the decay", { decayEndX, plateau }, { 0.0f, -0.25f * height }, decay.toRawUTF8(), 0.3f },
        { "decay handle straight up raises the sustain", { decayEndX, plateau }, { 0.0f, -0.25f * height }, sustain.toRawUTF8(), 0.75f },
        { "sustain far below stops at 0", { decayEndX + 4.0f, plateau + 4.0f }, { 0.0f, 300.0f }, sustain.toRawUTF8(), 0.0f },
        { "release a tenth", { releaseEndX, bottom }, { 0.1f * releaseSpan, 0.0f }, release.toRawUTF8(), 0.4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const auto& id : { attack, decay, release })
            processor.state.getParameter (id)->setValueNotifyingHost (0.3f);
        processor.setPlain (sustain, 0.5f);

        mouse.dragFromTo (c.grab, c.grab + c.move);
        EXPECT_NEAR (normalised (c.parameter), c.expected, 0.002f);
    }

    // The handle stays at its x while the sustain moves it up and down.
    EXPECT_EQ (view.valueToPoint (Handle::decaySustain, 0.0f), juce::Point<float> (decayEndX, bottom));
    EXPECT_EQ (view.valueToPoint (Handle::decaySustain, 1.0f), juce::Point<float> (decayEndX, 6.0f));
}

TEST_F (EnvelopeCurveViewTest, TouchingAHandleWithoutMovingChangesNothing)
{
    const juce::String times[] = { ParamId::envAttack (env), ParamId::envDecay (env), ParamId::envRelease (env) };
    for (const auto& id : times)
        processor.state.getParameter (id)->setValueNotifyingHost (0.3f);
    std::vector<float> before;
    for (const auto& id : times)
        before.push_back (normalised (id));

    for (const auto grab : { juce::Point<float> (peakX + 6.0f, 10.0f), juce::Point<float> (decayEndX - 8.0f, plateau + 5.0f),
                             juce::Point<float> (releaseEndX - 3.0f, bottom - 3.0f) })
    {
        mouse.click (grab);
        mouse.dragFromTo (grab, grab);
    }

    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (normalised (times[i]), before[i]) << times[i];
    EXPECT_FLOAT_EQ (processor.plain (ParamId::envSustain (env)), 0.5f);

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
