#include "editor/KarvoAudioProcessorEditor.h"

#include "editor/controls/RowLayout.h"
#include "editor/controls/UiTiming.h"
#include "editor/look/LogoImages.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "state/AppFolders.h"

#include <cmath>

namespace
{
    // The layout's design numbers: the outer margin, the header and its rows,
    // and the heights of the panel rows, top to bottom.
    constexpr int editorMargin = 16, editorHeaderHeight = 62, logoWidth = 150, makerLogoWidth = 150, logoGap = 10, headerRowHeight = 28, headerRowGap = 6;
    constexpr int presetBarWidth = 696, undoButtonsWidth = 92, randomizerBarWidth = 732;
    constexpr int scaleBoxWidth = 64, helpWidth = 24, donateWidth = 70, scaleGap = 8, headerButtonGap = 4;
    constexpr int editorRowGap = 6, oscRowHeight = 204, middleRowHeight = 180, bottomRowHeight = 208;
    constexpr int oscGap = 12, masterGap = 12, limiterWidth = 210, modPanelGap = 8;
    constexpr float filterShare = 0.58f;
}

KarvoAudioProcessorEditor::Preferences KarvoAudioProcessorEditor::Preferences::ofThisUser()
{
    return { AppFolders::isFirstRun, AppFolders::loadUiScalePercent, AppFolders::saveUiScalePercent };
}

KarvoAudioProcessorEditor::KarvoAudioProcessorEditor (EditorInterface& processorToUse)
    : KarvoAudioProcessorEditor (processorToUse, processorToUse.getPublishedValues(), Preferences::ofThisUser())
{
}

KarvoAudioProcessorEditor::KarvoAudioProcessorEditor (EditorInterface& processorToUse, const PublishedValues& published,
                                                      Preferences preferencesToUse)
    : processor (processorToUse),
      context { processorToUse.getParameterState(), processorToUse, published },
      preferences (std::move (preferencesToUse)),
      osc1Panel (context, 0),
      osc2Panel (context, 1),
      subPanel (context),
      masterPanel (context),
      filterPanel (context),
      limiterPanel (context),
      modPanel (context.parameters, context.published),
      presetBar (processorToUse),
      undoButtons (processorToUse.getEditHistory()),
      randomizerBar (processorToUse),
      stepPanel (context.parameters, context.published)
{
    setLookAndFeel (&mainLookAndFeel);
    stepPanel.offerMidiOutput ([this] { return processor.isMidiOutputOn(); },
                               [this] (bool on) { processor.setMidiOutput (on); });
    addAndMakeVisible (stepPanel);
    addAndMakeVisible (limiterPanel);
    addAndMakeVisible (modPanel);

    for (auto* panel : { static_cast<juce::Component*> (&osc1Panel), static_cast<juce::Component*> (&osc2Panel),
                         static_cast<juce::Component*> (&subPanel) })
        addAndMakeVisible (panel);

    addAndMakeVisible (masterPanel);
    addAndMakeVisible (filterPanel);
    addAndMakeVisible (presetBar);
    addAndMakeVisible (undoButtons);
    addAndMakeVisible (randomizerBar);
    addAndMakeVisible (audioProblem);
    buildHeaderButtons();

    openWebPage = [] (const juce::URL& page) { page.launchInDefaultBrowser(); };

    // Keys that no control uses (Ctrl+Z) come up to the editor, and reach it
    // when nothing inside has the focus.
    setWantsKeyboardFocus (true);

    setBackdropCaching (true);
    setSize (designWidth, designHeight);
    startTimer (UiTiming::animationMs);
    runFirstStartIfNeeded();
}

KarvoAudioProcessorEditor::~KarvoAudioProcessorEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);

    if (pendingScalePercent > 0)
        preferences.saveScalePercent (pendingScalePercent);
}

void KarvoAudioProcessorEditor::buildHeaderButtons()
{
    scaleBox.clear (juce::dontSendNotification);
    for (size_t i = 0; i < ZoomableEditor::scaleOptions.size(); ++i)
        scaleBox.addItem (juce::String (ZoomableEditor::scaleOptions[i]) + "%", (int) i + 1);
    scaleBox.setTooltip ("Resize the whole plugin window (you can also drag the window's edge).");
    scaleBox.onChange = [this]
    {
        const int index = scaleBox.getSelectedItemIndex();
        auto* frame = findParentComponentOfClass<ZoomableEditor>();
        if (index >= 0 && frame != nullptr)
            frame->setScalePercent (ZoomableEditor::scaleOptions[(size_t) index]);
    };
    addAndMakeVisible (scaleBox);

    helpButton.setTooltip ("Show the getting-started guide again.");
    helpButton.onClick = [this] { showOnboarding(); };
    addAndMakeVisible (helpButton);

    donateButton.setTooltip ("ORVEN-Q is free. If you enjoy it, buy Vendrix a coffee!");
    donateButton.onClick = [this] { openWebPage (juce::URL (donationPage)); };
    addAndMakeVisible (donateButton);
}

// The first editor ever opened on a machine starts from the first factory
// preset, at 75 %, with the getting-started card. The preset is applied only
// to an instance that still holds its blank patch: a project restored on a
// new machine keeps its sound. The first run ends once the window is on
// screen, not here: some hosts build an editor only to learn that there is
// one, and never show it.
void KarvoAudioProcessorEditor::runFirstStartIfNeeded()
{
    if (! preferences.isFirstRun())
        return;

    // The starting preset is the instrument's choice, not an edit to undo.
    if (processor.holdsInitialState() && ! processor.getFactoryPresets().empty())
    {
        processor.applyPatch (processor.getFactoryPresets().front());
        processor.getEditHistory().clear();
    }

    firstRunPending = true;
    showOnboarding();
}

void KarvoAudioProcessorEditor::shownToUser()
{
    if (! firstRunPending)
        return;

    firstRunPending = false;
    if (preferences.isFirstRun())
        preferences.saveScalePercent (defaultScalePercent);
}

//==============================================================================
int KarvoAudioProcessorEditor::getSavedScalePercent()
{
    return preferences.loadScalePercent();
}

void KarvoAudioProcessorEditor::scaleChanged (int percent, bool creationFinished)
{
    const auto& options = ZoomableEditor::scaleOptions;
    const auto option = std::find (options.begin(), options.end(), percent);

    if (option != options.end())
        scaleBox.setSelectedId ((int) (option - options.begin()) + 1, juce::dontSendNotification);
    else
        scaleBox.setText (juce::String (percent) + "%", juce::dontSendNotification);

    if (creationFinished)
        pendingScalePercent = percent;
}

void KarvoAudioProcessorEditor::showOnboarding()
{
    overlay = std::make_unique<OnboardingOverlay>();
    overlay->setBounds (getLocalBounds());
    overlay->onDismiss = [this]
    {
        removeChildComponent (overlay.get());
        overlay.reset();
    };
    addAndMakeVisible (*overlay);
    overlay->toFront (false);
}

//==============================================================================
void KarvoAudioProcessorEditor::resized()
{
    auto area = getLocalBounds().reduced (editorMargin);

    auto header = area.removeFromTop (editorHeaderHeight);
    logoRect = header.removeFromLeft (logoWidth);
    header.removeFromLeft (logoGap);

    using RowLayout::gap;
    RowLayout::place (header.removeFromTop (headerRowHeight), {
        { &presetBar, presetBarWidth }, gap (scaleGap), { &undoButtons, undoButtonsWidth }, gap (scaleGap),
        { &scaleBox, scaleBoxWidth }, gap (headerButtonGap),
        { &helpButton, helpWidth }, gap (headerButtonGap), { &donateButton, donateWidth },
    });

    header.removeFromTop (headerRowGap);
    auto secondRow = header.removeFromTop (headerRowHeight);
    randomizerBar.setBounds (secondRow.removeFromLeft (randomizerBarWidth));
    secondRow.removeFromLeft (scaleGap);
    // The maker's logo ends 6 px inside the header's right edge (see paintLogos).
    secondRow.removeFromRight (makerLogoWidth + 6 + scaleGap);
    audioProblem.setBounds (secondRow);

    area.removeFromTop (editorRowGap);
    layoutOscillators (area.removeFromTop (oscRowHeight));

    area.removeFromTop (editorRowGap);
    auto middleRow = area.removeFromTop (middleRowHeight);
    filterPanel.setBounds (middleRow.removeFromLeft ((int) ((float) area.getWidth() * filterShare)));
    middleRow.removeFromLeft (masterGap);
    masterPanel.setBounds (middleRow);

    area.removeFromTop (editorRowGap);
    auto bottomRow = area.removeFromTop (bottomRowHeight);
    limiterPanel.setBounds (bottomRow.removeFromRight (limiterWidth));
    bottomRow.removeFromRight (modPanelGap);
    modPanel.setBounds (bottomRow);

    area.removeFromTop (editorRowGap);
    stepPanel.setBounds (area);

    if (overlay != nullptr)
        overlay->setBounds (getLocalBounds());

    invalidateBackdrops();
}

// Three panels of a third of the editor's width less the gaps, the last one taking what is left.
void KarvoAudioProcessorEditor::layoutOscillators (juce::Rectangle<int> row)
{
    const int panelWidth = (getWidth() - 56) / 3;
    osc1Panel.setBounds (row.removeFromLeft (juce::jmin (panelWidth, row.getWidth())));
    row.removeFromLeft (oscGap);
    osc2Panel.setBounds (row.removeFromLeft (juce::jmin (panelWidth, row.getWidth())));
    row.removeFromLeft (oscGap);
    subPanel.setBounds (row);
}

//==============================================================================
void KarvoAudioProcessorEditor::setBackdropCaching (bool shouldCache)
{
    cachingBackdrops = shouldCache;
    if (! shouldCache)
        clearBackdropCachedFlags (*this);
    invalidateBackdrops();
}

void KarvoAudioProcessorEditor::clearBackdropCachedFlags (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* backdrop = dynamic_cast<StaticBackdrop*> (child))
            backdrop->setBackdropCached (false);
        clearBackdropCachedFlags (*child);
    }
}

void KarvoAudioProcessorEditor::invalidateBackdrops()
{
    backdropLayer = {};
    repaint();
}

// In the order the components paint: a parent before its children, the
// children from back to front; each clipped as the framework clips it, to its
// own bounds and every parent's.
void KarvoAudioProcessorEditor::collectShownBackdrops (juce::Component& parent, juce::Point<int> origin,
                                                       juce::Rectangle<int> clip, std::vector<ShownBackdrop>& shown)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible())
            continue;

        const auto childOrigin = origin + child->getPosition();
        const auto childClip = clip.getIntersection (child->getLocalBounds() + childOrigin);
        if (childClip.isEmpty())
            continue;

        if (auto* backdrop = dynamic_cast<StaticBackdrop*> (child))
            shown.push_back ({ backdrop, childOrigin, childClip, child->isEnabled() });
        collectShownBackdrops (*child, childOrigin, childClip, shown);
    }
}

// The layer starts with an opaque fill, so drawing it gives the pixels that
// painting its parts straight into the window gives; a backdrop is painted
// before anything of its component and nothing that moves lies under it, so
// the backdrops may all go in before any of the moving parts. Drawn at the
// scale it was made for, it lands on whole pixels and is copied, not
// resampled; opaque, it is kept without alpha, which makes the copy cheaper.
// Which backdrops show, and where, is checked on every paint: a page or a
// panel shown or hidden, or a control moved, makes the layer anew.
void KarvoAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (! cachingBackdrops)
    {
        paintBackdrops (g);
        return;
    }

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    shownBackdrops.clear();
    collectShownBackdrops (*this, {}, getLocalBounds(), shownBackdrops);
    if (backdropLayer.isNull() || scale != backdropScale || shownBackdrops != layerBackdrops)
    {
        backdropScale = scale;
        std::swap (layerBackdrops, shownBackdrops);
        for (auto& backdrop : layerBackdrops)
            backdrop.backdrop->setBackdropCached (true);

        backdropLayer = juce::Image (juce::Image::RGB, juce::jmax (1, (int) std::ceil ((float) getWidth() * scale)),
                                     juce::jmax (1, (int) std::ceil ((float) getHeight() * scale)), true);
        juce::Graphics layer (backdropLayer);
        layer.addTransform (juce::AffineTransform::scale (scale));
        paintBackdrops (layer);
    }

    g.setOpacity (1.0f);
    g.drawImageTransformed (backdropLayer, juce::AffineTransform::scale (1.0f / scale));
}

void KarvoAudioProcessorEditor::paintBackdrops (juce::Graphics& g)
{
    g.fillAll (Palette::background);
    drawPanelBackdrop (g, juce::Rectangle<int> (10, 10, juce::jmax (getWidth() - 20, 0), juce::jmax (getHeight() - 20, 0)).toFloat(),
                       BackdropStyles::window);
    paintLogos (g);

    if (! cachingBackdrops)
        return; // each component paints its own

    for (const auto& shown : layerBackdrops)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (shown.clip);
        g.setOrigin (shown.origin);
        shown.backdrop->paintBackdrop (g);
    }
}

void KarvoAudioProcessorEditor::paintLogos (juce::Graphics& g) const
{
    // The timers repaint small areas below the header many times a second.
    if (logoRect.isEmpty() || ! g.clipRegionIntersects ({ 0, logoRect.getY(), getWidth(), logoRect.getHeight() }))
        return;

    const auto& logos = *LogoImages::getInstance();
    const int height = logoRect.getHeight() - 4;
    const auto centreY = logoRect.getY() + logoRect.getHeight() / 2;

    // drawImage takes the context's opacity from its current colour, which the
    // backdrop left at a translucent accent.
    g.setOpacity (1.0f);

    if (const auto& product = logos.getTintedProductLogo(); product.isValid())
    {
        const float aspect = (float) product.getWidth() / (float) juce::jmax (product.getHeight(), 1);
        float w = (float) height * aspect, h = (float) height;
        if (w > (float) logoRect.getWidth())
        {
            w = (float) logoRect.getWidth();
            h = w / aspect;
        }
        g.drawImage (product, juce::Rectangle<int> (logoRect.getX(), centreY - (int) h / 2, (int) w, (int) h).toFloat());
    }

    if (const auto& maker = logos.getMakerLogo(); maker.isValid())
    {
        const float aspect = (float) maker.getWidth() / (float) juce::jmax (maker.getHeight(), 1);
        float w = (float) height * aspect, h = (float) height;
        if (w > (float) makerLogoWidth)
        {
            w = (float) makerLogoWidth;
            h = w / aspect;
        }
        const int right = getWidth() - 20 > 0 ? getWidth() - 10 : 10;
        g.drawImage (maker, juce::Rectangle<int> (right - 12 - (int) w, centreY - (int) h / 2, (int) w, (int) h).toFloat());
    }
}

bool KarvoAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    return undoButtons.handleKey (key);
}

// The keyboard comes to the editor once it is on screen, so that Ctrl+Z works
// before anything was clicked; a control that holds the focus keeps it.
void KarvoAudioProcessorEditor::timerCallback()
{
    if (! isShowing())
        return;

    if (firstRunPending)
        shownToUser();

    if (! focusTaken)
    {
        focusTaken = true;
        if (! hasKeyboardFocus (true))
            grabKeyboardFocus();
    }
}
