#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

// The window hosts show: a thin editor that owns one content component of
// fixed design size and shows it at any uniform scale through a transform, so
// the content is laid out once and never thinks about scaling. It picks the
// opening scale from the stored preference and the screen, keeps the design
// aspect ratio between 40 and 200 percent, and reports each scale it applies.
class ZoomableEditor : public juce::AudioProcessorEditor
{
public:
    /** What the frame shows. It sets its own design size before the frame is built around it. */
    class Content : public juce::Component
    {
    public:
        /** The stored scale; 0 or less when none is stored. */
        virtual int getSavedScalePercent() = 0;

        /** The scale to open at when none is stored. */
        virtual int getDefaultScalePercent() { return 100; }

        /** Called whenever the applied scale, rounded to whole percent, changes; creationFinished
            is false for the reports made while the frame applies its opening size. */
        virtual void scaleChanged (int percent, bool creationFinished) = 0;
    };

    /** The displays and the mouse position (logical coordinates) the opening scale is fitted to. */
    struct Screens
    {
        juce::Array<juce::Displays::Display> displays;
        juce::Point<float> mousePosition;
    };
    using ScreenSource = std::function<Screens()>;

    /** The desktop's displays and the mouse, as the frame sees them by default. */
    static Screens desktopScreens();

    ZoomableEditor (juce::AudioProcessor& processor, std::unique_ptr<Content> content,
                    ScreenSource screens = desktopScreens);
    ~ZoomableEditor() override;

    static constexpr int minimumPercent = 40, maximumPercent = 200;
    static constexpr std::array<int, 12> scaleOptions { 50, 60, 70, 75, 80, 90, 100, 110, 125, 150, 175, 200 };
    static constexpr juce::uint32 backgroundColour = 0xFF0D0D0D;

    /** Resizes the window to percent (clamped into 40..200) of the design size.
        The Standalone's window, which is the instrument's own, also stays on
        screen: the scale goes no higher than the one a relaunch would open at,
        and the window moves into the work area of its display. */
    void setScalePercent (int percent);

    /** The largest multiple of 5 percent at which the design size plus the margins fits the
        work area of the display under the mouse (else the main display), clamped into
        40..200; -1 without a display or work area. */
    int computeFitScalePercent (int designW, int designH, int marginW, int marginH) const;

    Content& getContent() noexcept { return *content; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool ownsItsWindow() const noexcept;
    void keepWindowOnScreen();

    std::unique_ptr<Content> content;
    ScreenSource screenSource;
    const int designWidth, designHeight;
    int lastReportedPercent = -1;
    bool creationFinished = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomableEditor)
};
