#include "editor/ZoomableEditor.h"

#include <cmath>


namespace
{
    // Margins around the design size when fitting the opening scale: a stored
    // scale only has to fit the work area with the window's title bar; the
    // first opening leaves room for a host's own panels.
    constexpr int savedMarginW = 0, savedMarginH = 40;
    constexpr int defaultMarginW = 260, defaultMarginH = 110;

    const juce::Displays::Display* findDisplay (const ZoomableEditor::Screens& screens)
    {
        for (const auto& display : screens.displays)
            if (display.totalArea.toFloat().contains (screens.mousePosition))
                return &display;

        for (const auto& display : screens.displays)
            if (display.isMain)
                return &display;

        return nullptr;
    }
}

ZoomableEditor::Screens ZoomableEditor::desktopScreens()
{
    auto& desktop = juce::Desktop::getInstance();
    return { desktop.getDisplays().displays, desktop.getMainMouseSource().getScreenPosition() };
}

ZoomableEditor::ZoomableEditor (juce::AudioProcessor& owner, std::unique_ptr<Content> contentToShow, ScreenSource screens)
    : AudioProcessorEditor (owner),
      content (std::move (contentToShow)),
      screenSource (std::move (screens)),
      designWidth (juce::jmax (content->getWidth(), 1)),
      designHeight (juce::jmax (content->getHeight(), 1))
{
    setOpaque (true);
    content->setTopLeftPosition (0, 0);
    addAndMakeVisible (*content);

    // Setting the limits applies them to the still empty frame at once, which reports 40 percent.
    setResizable (true, false);
    setResizeLimits (designWidth * minimumPercent / 100, designHeight * minimumPercent / 100,
                     designWidth * maximumPercent / 100, designHeight * maximumPercent / 100);
    getConstrainer()->setFixedAspectRatio ((double) designWidth / (double) designHeight);

    const int defaultPercent = content->getDefaultScalePercent();
    const int savedPercent = content->getSavedScalePercent();

    int fit = 0, wanted = defaultPercent;
    if (savedPercent > 0)
    {
        fit = computeFitScalePercent (designWidth, designHeight, savedMarginW, savedMarginH);
        wanted = juce::jlimit (minimumPercent, maximumPercent, savedPercent);
    }
    else
    {
        fit = computeFitScalePercent (designWidth, designHeight, defaultMarginW, defaultMarginH);
    }

    if (fit > 0 && fit < wanted)
        wanted = fit;

    setScalePercent (wanted);
    creationFinished = true;
}

ZoomableEditor::~ZoomableEditor()
{
    // The content goes first: closing, it may store the scale last chosen.
    removeChildComponent (content.get());
    content.reset();
}

void ZoomableEditor::setScalePercent (int percent)
{
    auto clamped = juce::jlimit (minimumPercent, maximumPercent, percent);
    const auto fit = ownsItsWindow() ? computeFitScalePercent (designWidth, designHeight, savedMarginW, savedMarginH) : -1;
    if (fit > 0)
        clamped = juce::jmin (clamped, fit);

    setBounds (getX(), getY(), clamped * designWidth / 100, clamped * designHeight / 100);

    if (ownsItsWindow())
        keepWindowOnScreen();
}

// A plug-in's window belongs to its host, which places it.
bool ZoomableEditor::ownsItsWindow() const noexcept
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

// The window, its title bar and borders included, moves into the work area of
// the display its centre is on (else the main display); one larger than the
// work area keeps its top left corner in it.
void ZoomableEditor::keepWindowOnScreen()
{
    auto* window = getTopLevelComponent();
    if (window == this || screenSource == nullptr)
        return;

    auto bounds = window->getBounds();
    juce::BorderSize<int> frame;
    if (auto* peer = window->getPeer())
        if (const auto size = peer->getFrameSizeIfPresent())
            frame = *size;

    auto screens = screenSource();
    screens.mousePosition = bounds.getCentre().toFloat();
    const auto* display = findDisplay (screens);
    if (display == nullptr || display->userArea.isEmpty())
        return;

    const auto outer = frame.addedTo (bounds);
    const auto area = display->userArea;
    const auto left = juce::jmax (area.getX(), juce::jmin (outer.getX(), area.getRight() - outer.getWidth()));
    const auto top = juce::jmax (area.getY(), juce::jmin (outer.getY(), area.getBottom() - outer.getHeight()));
    window->setTopLeftPosition (bounds.getPosition() + juce::Point<int> (left - outer.getX(), top - outer.getY()));
}

int ZoomableEditor::computeFitScalePercent (int designW, int designH, int marginW, int marginH) const
{
    if (designW <= 0 || designH <= 0 || screenSource == nullptr)
        return -1;

    const auto screens = screenSource();
    const auto* display = findDisplay (screens);
    if (display == nullptr || display->userArea.getWidth() <= 0 || display->userArea.getHeight() <= 0)
        return -1;

    const auto scale = juce::jmin ((double) (display->userArea.getWidth() - marginW) / designW,
                                   (double) (display->userArea.getHeight() - marginH) / designH);
    return juce::jlimit (minimumPercent, maximumPercent, 5 * (int) std::floor (20.0 * scale));
}

void ZoomableEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void ZoomableEditor::resized()
{
    const auto sx = (float) getWidth() / (float) designWidth;
    const auto sy = (float) getHeight() / (float) designHeight;

    // A window whose aspect is off by about a pixel is filled; another aspect shows the
    // whole content, with the background in the strip left over.
    const bool nearlyDesignAspect = std::abs (sx - sy) * (float) juce::jmax (designWidth, designHeight) <= 1.0f;
    const auto scale = nearlyDesignAspect ? juce::jmax (sx, sy) : juce::jmin (sx, sy);
    if (! (scale > 0.0f))
        return;

    content->setTransform (juce::AffineTransform::scale (scale));

    // Halves to even, as the default floating-point rounding mode rounds.
    const auto percent = (int) std::nearbyint (scale * 100.0f);
    if (percent == lastReportedPercent)
        return;

    lastReportedPercent = percent;
    content->scaleChanged (percent, creationFinished);
}
