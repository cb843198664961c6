/*
 * Checks the oscillator and sub panels: control bounds at their design sizes, bindings of each
 * control to its own parameters, lit and dimmed drawing, the level trace's animation, when
 * repaints may be skipped, and layout at degenerate sizes. The fixture owns the processor, the
 * published values that feed the traces and the look. `tick` calls the panel's `timerCallback`
 * directly, so the trace advances one step per call with no message loop or timing involved.
 * Panels are created inside each test and only borrow the fixture's members.
 */
#include "editor/ComponentImage.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/SkeuomorphicLookAndFeel.h"
#include "editor/panels/OscillatorPanel.h"
#include "editor/panels/SubPanel.h"
#include "params/ParamIds.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

namespace
{
    using Rect = juce::Rectangle<int>;

    class OscPanelTest : public ::testing::Test
    {
    protected:
        // The context only refers to fixture members, so any panel built from it must not outlive
        // the fixture.
        ControlContext context() { return { processor.getParameterState(), processor, published }; }

        void setParameter (const juce::String& id, float plainValue)
        {
            auto* parameter = processor.getParameterState().getParameter (id);
            // The host-facing setter takes a 0..1 value, so the plain value is normalised first.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
        }

        float parameterValue (const juce::String& id)
        {
            // The raw value is in plain units, which is why choice and toggle checks compare
            // against indices such as 2.0 or 9.0.
            return processor.getParameterState().getRawParameterValue (id)->load();
        }

        static void tick (juce::Component& panel, int times = 1)
        {
            for (int i = 0; i < times; ++i)
                dynamic_cast<juce::Timer&> (panel).timerCallback();
        }

        KarvoAudioProcessor processor;
        PublishedValues published;
        SkeuomorphicLookAndFeel look;
    };

    /** Sets a look on the panel for the test's length and takes it off again. */
    struct WithLook
    {
        // Keeps the look set while the object lives and clears it when the object is destroyed, so
        // the panel never points at a look that is gone.
        WithLook (juce::Component& c, juce::LookAndFeel& look) : component (c) { component.setLookAndFeel (&look); }
        ~WithLook() { component.setLookAndFeel (nullptr); }
        juce::Component& component;
    };

    // Counts pixels whose summed red, green and blue difference exceeds 30; alpha is ignored. For
    // example, (100,100,100) against (110,110,111) sums to 31 and counts.
    int differingPixels (const juce::Image& a, const juce::Image& b, Rect area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                if (std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue()) > 30)
                    ++count;
            }
        return count;
    }

    // Only direct children are checked.
    void expectNoNegativeSizes (juce::Component& panel)
    {
        for (auto* child : panel.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
        }
    }
}

TEST_F (OscPanelTest, OscillatorLayoutAtTheDesignSize)
{
    for (int oscillator = 0; oscillator < 2; ++oscillator)
    {
        SCOPED_TRACE (oscillator);
        OscillatorPanel panel (context(), oscillator);
        panel.setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);

        struct Case { const char* name; juce::Component& control; Rect bounds; };
        // Both oscillators must produce identical bounds; only their bindings differ.
        const Case cases[] = {
            { "lock", panel.getLockButton(), { 388, 7, 26, 15 } },
            { "enable", panel.getEnableButton(), { 7, 25, 62, 20 } },
            { "wave caption", panel.getWaveCaption(), { 69, 25, 78, 14 } },
            { "wave", panel.getWaveBox(), { 69, 39, 78, 22 } },
            { "level", *panel.getMainKnobs()[0], { 151, 25, 65, 84 } },
            { "detune", *panel.getMainKnobs()[1], { 216, 25, 65, 84 } },
            { "phase", *panel.getMainKnobs()[2], { 281, 25, 65, 84 } },
            { "pan", *panel.getMainKnobs()[3], { 346, 25, 65, 84 } },
            { "latency", panel.getLatencyKnob(), { 7, 113, 70, 84 } },
            { "sync", panel.getLatencySyncButton(), { 83, 113, 54, 20 } },
            { "triplet", panel.getLatencyTripletButton(), { 83, 137, 54, 18 } },
            { "rate", panel.getLatencyRateBox(), { 143, 113, 74, 22 } },
        };
        for (const auto& c : cases)
        {
            EXPECT_EQ (c.control.getBounds(), c.bounds) << c.name;
            // Every control must be a direct child of the panel, not nested inside another
            // component.
            EXPECT_EQ (c.control.getParentComponent(), &panel) << c.name;
        }
        EXPECT_EQ (panel.getLevelArea(), Rect (153, 143, 261, 46));
    }
}

TEST_F (OscPanelTest, SubLayoutAtTheDesignSize)
{
    SubPanel panel (context());
    panel.setSize (SubPanel::designWidth, SubPanel::designHeight);

    struct Case { const char* name; juce::Component& control; Rect bounds; };
    const Case cases[] = {
        { "lock", panel.getLockButton(), { 389, 7, 26, 15 } },
        { "enable", panel.getEnableButton(), { 7, 25, 56, 20 } },
        { "wave caption", panel.getWaveCaption(), { 63, 25, 78, 14 } },
        { "wave", panel.getWaveBox(), { 63, 39, 78, 22 } },
        { "octave caption", panel.getOctaveCaption(), { 147, 25, 64, 14 } },
        { "octave", panel.getOctaveBox(), { 147, 39, 64, 22 } },
        { "level", *panel.getKnobs()[0], { 217, 25, 99, 84 } },
        { "pan", *panel.getKnobs()[1], { 316, 25, 99, 84 } },
        { "decay", *panel.getKnobs()[2], { 7, 113, 90, 84 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.control.getBounds(), c.bounds) << c.name;
    EXPECT_EQ (panel.getLevelArea(), Rect (107, 121, 308, 68));
}

// Osc 2's panel built from Osc 1's IDs would still look right; only its bindings tell.
TEST_F (OscPanelTest, ControlsAreBoundToTheirOwnOscillator)
{
    for (int oscillator = 0; oscillator < 2; ++oscillator)
    {
        SCOPED_TRACE (oscillator);
        const auto& ids = ParamId::oscillators[(size_t) oscillator];
        OscillatorPanel panel (context(), oscillator);

        struct Toggle { juce::ToggleButton& button; const char* id; };
        for (const auto& t : { Toggle { panel.getEnableButton(), ids.enabled }, Toggle { panel.getLockButton(), ids.locked },
                               Toggle { panel.getLatencySyncButton(), ids.latencySync },
                               Toggle { panel.getLatencyTripletButton(), ids.latencyTriplet } })
        {
            // The test flips whatever the parameter currently holds, so it does not depend on
            // defaults. The synchronous notification makes the attachment write the parameter
            // before the check runs.
            const bool before = parameterValue (t.id) > 0.5f;
            t.button.setToggleState (! before, juce::sendNotificationSync);
            EXPECT_EQ (parameterValue (t.id) > 0.5f, ! before) << t.id;
        }

        EXPECT_EQ (panel.getWaveBox().getNumItems(), 4);
        EXPECT_EQ (panel.getWaveBox().getItemText (2), "Sine");
        panel.getWaveBox().setSelectedItemIndex (2, juce::sendNotificationSync);
        // The waveform parameter stores the item index, so "Sine" at index 2 becomes 2.0.
        EXPECT_EQ (parameterValue (ids.waveform), 2.0f);

        const juce::StringArray rates { "32/1", "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" };
        auto& rateBox = panel.getLatencyRateBox();
        ASSERT_EQ (rateBox.getNumItems(), rates.size());
        for (int i = 0; i < rates.size(); ++i)
            EXPECT_EQ (rateBox.getItemText (i), rates[i]);
        rateBox.setSelectedItemIndex (9, juce::sendNotificationSync);
        // Index 9 is "1/16"; the stored rate is the index, not the fraction.
        EXPECT_EQ (parameterValue (ids.latencyRate), 9.0f);

        const std::array<const char*, 4> mainIds { ids.level, ids.detune, ids.phase, ids.pan };
        for (size_t i = 0; i < mainIds.size(); ++i)
            EXPECT_EQ (panel.getMainKnobs()[i]->getParamId(), mainIds[i]);
        EXPECT_EQ (panel.getLatencyKnob().getParamId(), ids.latency);

        // The trace follows this oscillator's activity and no other.
        published.osc1Activity = oscillator == 0 ? 1.0f : 0.0f;
        published.osc2Activity = oscillator == 1 ? 1.0f : 0.0f;
        // The panel is given a size so its level area is not empty; with an empty area the trace
        // does not move.
        panel.setSize (OscillatorPanel::designWidth, OscillatorPanel::designHeight);
        tick (panel);
        EXPECT_FLOAT_EQ (panel.getShownLevel(), 0.5f);
    }

    SubPanel sub (context());
    EXPECT_EQ (sub.getOctaveBox().getItemText (0), "-2");
    sub.getOctaveBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    // As with the other choices, index 2 of the octave box is stored as 2.0, even though the item
    // text starts at "-2".
    EXPECT_EQ (parameterValue (ParamId::subOctave), 2.0f);
    sub.getWaveBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue (ParamId::subWaveform), 1.0f);
    published.subActivity = 1.0f;
    sub.setSize (SubPanel::designWidth, SubPanel::designHeight);
    tick (sub);
    EXPECT_FLOAT_EQ (sub.getShownLevel(), 0.5f);
}

TEST_F (OscPanelTest, EnabledPanelIsLitAndADisabledOneDimmed)
{
    struct Case { bool enabled; juce::Colour fill; float borderAlpha, borderThickness; };
    // An enabled panel uses the panel fill with a border of alpha 0.85 and thickness 2. A disabled
    // one uses the dark fill with alpha 0.35 and thickness 1.5.
    const Case cases[] = { { true, Palette::panelFill, 0.85f, 2.0f }, { false, Palette::darkFill, 0.35f, 1.5f } };

    OscPanel panel (processor.getParameterState(), ParamId::osc2Enabled, "OSC 2");
    panel.setSize (421, 204);
    // The first point sits on the left border at mid height; the second sits well inside the fill.
    const juce::Point<int> border (1, 102), centre (210, 102);
    const Rect title (8, 4, 40, 14);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.enabled);
        setParameter (ParamId::osc2Enabled, c.enabled ? 1.0f : 0.0f);
        const auto image = ComponentImage::render (panel);

        juce::Image expected (juce::Image::ARGB, 421, 204, true, juce::SoftwareImageType());
        {
            juce::Graphics g (expected);
            // The reference image is the bare backdrop with corner radius 6 over the whole panel,
            // so the border pixel must match it exactly.
            drawPanelBackdrop (g, { 0.0f, 0.0f, 421.0f, 204.0f }, 6.0f, c.fill, c.borderAlpha, c.borderThickness);
        }
        ImageChecks::expectColour (image.getPixelAt (border.x, border.y), expected.getPixelAt (border.x, border.y), 0);
        ImageChecks::expectColour (image.getPixelAt (centre.x, centre.y), c.fill, 1);

        EXPECT_EQ (c.enabled, ImageChecks::pixelsNear (image, title, Palette::accent, 8) > 10) << "title in the accent only when enabled";
        // The title differs from the bare backdrop in both states, so it is drawn even when
        // dimmed.
        EXPECT_GT (differingPixels (image, expected, title), 10) << "the title is drawn";
    }

    // The border's accent: strong when lit, faint when not.
    setParameter (ParamId::osc2Enabled, 1.0f);
    const auto lit = ComponentImage::render (panel).getPixelAt (border.x, border.y);
    setParameter (ParamId::osc2Enabled, 0.0f);
    const auto dim = ComponentImage::render (panel).getPixelAt (border.x, border.y);
    EXPECT_GT (lit.getRed(), 200);
    EXPECT_LT (dim.getRed(), 120);
}

TEST_F (OscPanelTest, TraceRisesHalfwayAndFallsByFifteenPercentPerTick)
{
    OscPanel panel (processor.getParameterState(), ParamId::osc1Enabled, "OSC 1");
    panel.setLevelArea ({ 153, 143, 261, 46 });
    float level = 1.0f;
    panel.setLevelProvider ([&level] { return level; });

    struct Step { float level; float shown; };
    // The trace rises halfway towards a higher level and otherwise falls by 15%. From 0.5 to 0.75,
    // then 0.75 × 0.85 = 0.6375 and 0.541875. Level 0.6 lies above that, so it gives 0.541875 +
    // 0.0290625 = 0.5709375. A NaN level is treated as a fall: 0.5709375 × 0.85 = 0.48529688.
    const Step steps[] = { { 1.0f, 0.5f }, { 1.0f, 0.75f }, { 0.0f, 0.6375f }, { 0.0f, 0.541875f },
                           { 0.6f, 0.5709375f }, { std::numeric_limits<float>::quiet_NaN(), 0.48529688f } };
    int ticks = 0;
    for (const auto& step : steps)
    {
        level = step.level;
        tick (panel);
        ++ticks;
        EXPECT_NEAR (panel.getShownLevel(), step.shown, 1e-6f) << "tick " << ticks;
        // The phase advances by 0.35 on every tick, whatever the level.
        EXPECT_NEAR (panel.getTracePhase(), 0.35f * (float) ticks, 1e-5f);
    }
}

TEST_F (OscPanelTest, TracePhaseRestartsAtZeroPast200Pi)
{
    OscPanel panel (processor.getParameterState(), ParamId::osc1Enabled, "OSC 1");
    panel.setLevelArea ({ 10, 10, 100, 40 });
    panel.setLevelProvider ([] { return 0.5f; });

    float previous = 0.0f;
    int ticks = 0;
    // The loop runs until the phase first drops. The cap of 5000 keeps it from running forever if
    // the phase never wraps.
    while (panel.getTracePhase() >= previous && ticks < 5000)
    {
        previous = panel.getTracePhase();
        tick (panel);
        ++ticks;
    }
    // The phase restarts at exactly 0 rather than keeping the overshoot.
    EXPECT_EQ (panel.getTracePhase(), 0.0f);
    EXPECT_LE (previous, OscPanel::phaseWrap);
    EXPECT_GT (previous + OscPanel::phasePerTick, OscPanel::phaseWrap);
    // 200π ≈ 628.32 and 628.32 / 0.35 ≈ 1795.2, so after 1795 ticks the phase is 628.25. The
    // 1796th tick would pass the wrap point. The tolerance of 2 allows for rounding in the float
    // sums.
    EXPECT_NEAR (ticks, 1796, 2);
}

TEST_F (OscPanelTest, WithoutProviderOrLevelAreaTheTraceStandsStill)
{
    struct Case { const char* name; bool provider; Rect area; };
    const Case cases[] = { { "no provider", false, { 153, 143, 261, 46 } },
                           { "empty area", true, {} },
                           { "area without height", true, { 153, 143, 261, 0 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        OscPanel panel (processor.getParameterState(), ParamId::osc1Enabled, "OSC 1");
        panel.setSize (421, 204);
        panel.setLevelArea (c.area);
        if (c.provider)
            panel.setLevelProvider ([] { return 1.0f; });

        tick (panel, 10);
        // Had the trace moved, 10 ticks at level 1 would have left the shown level near 1 and the
        // phase at 3.5.
        EXPECT_EQ (panel.getShownLevel(), 0.0f);
        EXPECT_EQ (panel.getTracePhase(), 0.0f);
    }
}

TEST_F (OscPanelTest, RepaintIsSkippedOnlyWhenTheTraceLooksTheSame)
{
    // Equal looks let a repaint be skipped. A flat trace must compare equal across phases and for
    // levels far below one pixel. At zero height, level 0.5 still differs because it is drawn
    // brighter.
    const auto flat = LevelTraceLook::of (0.0f, 1.0f, 38.0f);
    struct Case { const char* name; LevelTraceLook other; bool same; };
    const Case cases[] = {
        { "silent at another phase", LevelTraceLook::of (0.0f, 2.0f, 38.0f), true },
        { "a level far below a pixel", LevelTraceLook::of (1e-20f, 2.0f, 38.0f), true },
        { "a level that lifts the line", LevelTraceLook::of (0.01f, 1.0f, 38.0f), false },
        { "no area to lift it in", LevelTraceLook::of (0.5f, 2.0f, 0.0f), false }, // brighter, though flat
    };
    for (const auto& c : cases)
        EXPECT_EQ (flat == c.other, c.same) << c.name;

    const auto moving = LevelTraceLook::of (0.5f, 1.0f, 38.0f);
    // A phase of 1.35 is one tick after 1.0.
    EXPECT_NE (moving, LevelTraceLook::of (0.5f, 1.35f, 38.0f)) << "a visible trace moves with its phase";
    EXPECT_EQ (moving, LevelTraceLook::of (0.5f, 1.0f, 38.0f));
}

TEST_F (OscPanelTest, DegenerateSizesLayOutWithoutNegativeSizesAndPaintNothingAtZero)
{
    OscillatorPanel oscillator (context(), 0);
    SubPanel sub (context());
    published.osc1Activity = 1.0f;
    published.subActivity = 1.0f;
    // Both panel kinds go through their shared `OscPanel` base.
    for (auto* panel : std::initializer_list<OscPanel*> { &oscillator, &sub })
    {
        WithLook withLook (*panel, look);
        // The last size is full width but too short for the lower row of controls.
        for (const auto& size : { juce::Point<int> (0, 0), { 10, 10 }, { 60, 40 }, { 421, 30 } })
        {
            SCOPED_TRACE (size.toString());
            panel->setSize (size.x, size.y);
            expectNoNegativeSizes (*panel);
            EXPECT_GE (panel->getLevelArea().getWidth(), 0);
            EXPECT_GE (panel->getLevelArea().getHeight(), 0);

            const auto phase = panel->getTracePhase();
            tick (*panel);
            // The phase is frozen only when the level area is empty; otherwise it may advance.
            if (panel->getLevelArea().isEmpty())
            {
                EXPECT_EQ (panel->getTracePhase(), phase);
            }

            const auto image = ComponentImage::render (*panel);
            // With zero width, the rendered image must contain no ink at all.
            if (size.x == 0)
            {
                EXPECT_EQ (ImageChecks::inkIn (image), 0);
            }
        }
    }
}
