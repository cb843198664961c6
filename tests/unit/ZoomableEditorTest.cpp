/*
 * Tests the zoomable frame that wraps a content of design size 1320 x 974. Asking for a percent
 * clamps it to 40..200, sizes the frame to that percent of the design size rounded down, and
 * scales the content by a transform while the content's own bounds stay fixed. The content records
 * each change of the rounded percent, with a flag telling whether creation has finished, and the
 * tests read those records back. Screens come from a function handed to the frame, so each test
 * picks its displays and mouse position. The opening scale is the stored or default percent,
 * lowered to what fits the display under the mouse.
 */
#include "editor/ComponentImage.h"
#include "editor/ZoomableEditor.h"
#include "plugin/KarvoAudioProcessor.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    // One scaleChanged call as the content saw it. The equality and stream operators let gtest
    // compare and print single reports and vectors of them.
    struct Report
    {
        int percent;
        bool creationFinished;
        bool operator== (const Report& other) const { return percent == other.percent && creationFinished == other.creationFinished; }
    };

    std::ostream& operator<< (std::ostream& stream, const Report& report)
    {
        return stream << report.percent << (report.creationFinished ? " (after creation)" : " (creating)");
    }

    // A content of the design size that paints white and records the frame's reports.
    struct RecordingContent : ZoomableEditor::Content
    {
        // The opening cases pass 0 as the saved percent when nothing is stored, and then expect
        // the default.
        RecordingContent (int saved, int defaultPercent) : savedPercent (saved), openingPercent (defaultPercent)
        {
            // The design size: every expected width and height below is a percent of 1320 x 974.
            setSize (1320, 974);
        }

        int getSavedScalePercent() override { return savedPercent; }
        int getDefaultScalePercent() override { return openingPercent; }
        // Appends rather than keeping only the last report, so the creation test can check the
        // exact order and count.
        void scaleChanged (int percent, bool creationFinished) override { reports.push_back ({ percent, creationFinished }); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }

        int savedPercent, openingPercent;
        std::vector<Report> reports;
    };

    juce::Displays::Display display (juce::Rectangle<int> totalArea, juce::Rectangle<int> userArea, bool isMain)
    {
        // Value-initialised, so any field not set here is zero; a scale of 1 keeps logical and
        // physical pixels equal.
        juce::Displays::Display d {};
        d.isMain = isMain;
        d.totalArea = totalArea;
        d.userArea = userArea;
        d.scale = 1.0;
        d.dpi = 96.0;
        return d;
    }

    /** One main display whose work area is userArea, with the mouse on it. */
    ZoomableEditor::Screens oneScreen (juce::Rectangle<int> userArea)
    {
        // The total area is 40 pixels taller than the work area, like a taskbar below it, and the
        // mouse at (10, 10) lies on this display.
        return { { display (userArea.withHeight (userArea.getHeight() + 40), userArea, true) }, { 10.0f, 10.0f } };
    }

    class ZoomableEditorTest : public ::testing::Test
    {
    protected:
        // Leaving screens unset gives a frame whose screen function returns an empty Screens,
        // which is the case of no display. The lambda holds its own copy of the optional.
        std::unique_ptr<ZoomableEditor> makeFrame (int saved, int defaultPercent, std::optional<ZoomableEditor::Screens> screens = {})
        {
            auto frame = std::make_unique<ZoomableEditor> (processor, std::make_unique<RecordingContent> (saved, defaultPercent),
                                                           [screens] { return screens.value_or (ZoomableEditor::Screens {}); });
            return frame;
        }

        // The static_cast holds because every frame here is built with a RecordingContent.
        static RecordingContent& contentOf (ZoomableEditor& frame) { return static_cast<RecordingContent&> (frame.getContent()); }

        KarvoAudioProcessor processor;
    };
}

TEST_F (ZoomableEditorTest, SetScalePercentSizesTheWindowAndScalesTheContent)
{
    auto frame = makeFrame (0, 100);
    struct Case { int asked, width, height, reported; float scale; };
    // Sizes truncate, so 974 x 0.75 = 730.5 gives 730. Asking for 33 clamps up to 40 and 250
    // clamps down to 200, and the report carries the clamped value.
    const Case cases[] = {
        { 75, 990, 730, 75, 0.75f },
        { 70, 924, 681, 70, 681.0f / 974.0f }, // aspect off by more than a pixel: the smaller factor
        { 33, 528, 389, 40, 0.4f },
        { 250, 2640, 1948, 200, 2.0f },
        { 100, 1320, 974, 100, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.asked);
        frame->setScalePercent (c.asked);
        EXPECT_EQ (frame->getWidth(), c.width);
        EXPECT_EQ (frame->getHeight(), c.height);
        // After creation, every setScalePercent reports with creationFinished true.
        EXPECT_EQ (contentOf (*frame).reports.back(), (Report { c.reported, true }));
        EXPECT_EQ (frame->getContent().getTransform(), juce::AffineTransform::scale (c.scale));
        EXPECT_EQ (frame->getContent().getBounds(), juce::Rectangle<int> (1320, 974)) << "the content keeps its design size";
    }
}

TEST_F (ZoomableEditorTest, CreationReportsTheLimitsThenTheOpeningScaleThenLaterChanges)
{
    auto frame = makeFrame (0, 100);
    // Creation reports exactly twice, both flagged as still creating: first 40, then the opening
    // 100, since a saved 0 falls back to the default.
    EXPECT_EQ (contentOf (*frame).reports, (std::vector<Report> { { 40, false }, { 100, false } }));

    frame->setScalePercent (75);
    EXPECT_EQ (contentOf (*frame).reports.back(), (Report { 75, true }));
    // The later change adds a single report and repeats none of the earlier ones.
    EXPECT_EQ (contentOf (*frame).reports.size(), 3u);
}

TEST_F (ZoomableEditorTest, OpeningScaleFitsTheDisplayUnderTheMouse)
{
    const auto wide = oneScreen ({ 0, 0, 1920, 1040 });
    const auto small = oneScreen ({ 0, 0, 1366, 728 });
    // The second display starts at x 1920, so the mouse at (2000, 100) lies on it and its 1366 x
    // 728 work area decides the fit.
    const ZoomableEditor::Screens twoScreens { { display ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 }, true),
                                                 display ({ 1920, 0, 1366, 768 }, { 1920, 0, 1366, 728 }, false) },
                                               { 2000.0f, 100.0f } };
    auto mouseAway = twoScreens;
    mouseAway.mousePosition = { -500.0f, -500.0f };
    // A work area of zero height leaves nothing to fit to, so the default is kept.
    const ZoomableEditor::Screens emptyWorkArea { { display ({ 0, 0, 1920, 1080 }, { 0, 0, 1920, 0 }, true) }, { 10.0f, 10.0f } };

    struct Case { const char* name; int saved; std::optional<ZoomableEditor::Screens> screens; int opens; };
    // Opening takes the smaller of the saved percent (or the default 75 when 0) and the fit. A
    // stored 100 with fit 70 opens at 70, and nothing stored with fit 95 opens at 75. With no
    // display or an empty work area the default stands, and a stored 300 clamps to 200.
    const Case cases[] = {
        { "stored 100 on 1920 x 1040 (fit 100)", 100, wide, 100 },
        { "stored 100 on 1366 x 728 (fit 70)", 100, small, 70 },
        { "nothing stored on 1920 x 1040 (fit 95)", 0, wide, 75 },
        { "nothing stored on 1366 x 728 (fit 60)", 0, small, 60 },
        { "mouse on the second display", 100, twoScreens, 70 },
        { "mouse on no display: the main one", 100, mouseAway, 100 },
        { "no display", 0, std::nullopt, 75 },
        { "empty work area", 0, emptyWorkArea, 75 },
        { "stored 300 is clamped", 300, std::nullopt, 200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto frame = makeFrame (c.saved, 75, c.screens);
        EXPECT_EQ (contentOf (*frame).reports.back(), (Report { c.opens, false }));
        // Integer division, as in the frame's sizing: 70 % gives 924.
        EXPECT_EQ (frame->getWidth(), c.opens * 1320 / 100);
    }

    auto frame = makeFrame (0, 75, wide);
    // The expected 95 matches the tighter ratio, (1040 - 110) / 974 ≈ 0.955, on the 1920 x 1040
    // work area.
    EXPECT_EQ (frame->computeFitScalePercent (1320, 974, 260, 110), 95);
    EXPECT_EQ (frame->computeFitScalePercent (1320, 974, 0, 40), 100);
    // A zero design width, or a frame with no screens, gives -1 for no fit.
    EXPECT_EQ (frame->computeFitScalePercent (0, 974, 0, 40), -1);
    EXPECT_EQ (makeFrame (0, 75)->computeFitScalePercent (1320, 974, 0, 40), -1);
}

// The Standalone's window (here a component that takes the editor's size, as
// the window does) on a 1600 x 1000 work area: a scale that would not fit is
// lowered to the one a relaunch opens at, and the window moves back inside.
// A plug-in's window is its host's: the scale asked for is the scale shown.
TEST_F (ZoomableEditorTest, TheStandaloneWindowStaysInTheWorkAreaWhenTheScaleChanges)
{
    // Takes its child's size whenever the child's bounds change, as the Standalone window follows
    // its editor, so the move checked is the window's position.
    struct Window : juce::Component
    {
        void childBoundsChanged (juce::Component* child) override { setSize (child->getWidth(), child->getHeight()); }
    };

    const auto screens = oneScreen ({ 0, 0, 1600, 1000 });
    struct Case { const char* name; bool standalone; juce::Point<int> at; int asked, shown; juce::Point<int> movedTo; };
    const Case cases[] = {
        { "100 % does not fit: 95 %, moved up and left", true, { 700, 400 }, 100, 95, { 346, 75 } },
        { "150 % from the top left corner", true, { 0, 0 }, 150, 95, { 0, 0 } },
        { "a window partly above and left of the screen comes in", true, { -300, -50 }, 50, 50, { 0, 0 } },
        { "50 % in the middle stays where it is", true, { 500, 300 }, 50, 50, { 500, 300 } },
        { "a plug-in at 150 %: as asked, not moved", false, { 700, 400 }, 150, 150, { 700, 400 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The wrapper type is read when the processor is constructed. It is set just before and
        // reset right after, so later processors are left undefined.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                                   : juce::AudioProcessor::wrapperType_VST3);
        KarvoAudioProcessor owner;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        // Saved and default are both 75, so only the scale asked for decides.
        ZoomableEditor frame (owner, std::make_unique<RecordingContent> (75, 75), [screens] { return screens; });

        Window window;
        window.addAndMakeVisible (frame);
        // The window is placed before the scale change, so the move checked below is the one
        // setScalePercent makes.
        window.setTopLeftPosition (c.at);
        frame.setScalePercent (c.asked);

        EXPECT_EQ (contentOf (frame).reports.back().percent, c.shown);
        EXPECT_EQ (window.getWidth(), c.shown * 1320 / 100);
        EXPECT_EQ (window.getPosition(), c.movedTo);
    }
}

TEST_F (ZoomableEditorTest, AHostForcedSizeOfAnotherAspectShowsTheWholeContentOverTheBackground)
{
    auto frame = makeFrame (0, 100);
    // The aspect differs: width gives 1000 / 1320 ≈ 0.758 and height gives 800 / 974 ≈ 0.821. The
    // smaller factor wins and rounds to a report of 76.
    frame->setSize (1000, 800);
    EXPECT_EQ (contentOf (*frame).reports.back(), (Report { 76, true }));
    EXPECT_EQ (frame->getContent().getTransform(), juce::AffineTransform::scale (1000.0f / 1320.0f));

    const auto image = ComponentImage::render (*frame);
    // The content spans about 974 x 0.758 ≈ 738 pixels of height, so y 700 falls inside it and y
    // 790 on the frame's background.
    ImageChecks::expectColour (image.getPixelAt (500, 700), juce::Colours::white, 0);
    ImageChecks::expectColour (image.getPixelAt (500, 790), juce::Colour (ZoomableEditor::backgroundColour), 0);
}

TEST_F (ZoomableEditorTest, NoReportWhileTheRoundedPercentStaysAndNothingAtZeroSize)
{
    auto frame = makeFrame (0, 100);
    frame->setScalePercent (75);
    const auto reports = contentOf (*frame).reports.size();

    // 991 x 731 gives about 0.7508 and 0.7505, which both round to 75, so no report is made.
    frame->setSize (991, 731);
    EXPECT_EQ (contentOf (*frame).reports.size(), reports);

    const auto transform = frame->getContent().getTransform();
    // A zero width or height leaves both the reports and the transform as they were.
    frame->setSize (0, 0);
    frame->setSize (0, 500);
    EXPECT_EQ (contentOf (*frame).reports.size(), reports);
    EXPECT_EQ (frame->getContent().getTransform(), transform);
}
