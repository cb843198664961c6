#include "editor/KarvoAudioProcessorEditor.h"

#include "editor/LogoImages.h"
#include "editor/Palette.h"
#include "editor/PanelPainters.h"
#include "editor/UiFonts.h"
#include "params/ParamIds.h"
#include "state/AppFolders.h"

#include <cmath>

namespace
{
    // The layout's design numbers: the outer margin, the header and its rows,
    // and the heights of the panel rows, top to bottom.
    constexpr int margin = 16, headerHeight = 62, logoWidth = 150, logoGap = 10, headerRowHeight = 28, headerRowGap = 6;
    constexpr int presetBarWidth = 696, randomizerBarWidth = 732;
    constexpr int scaleBoxWidth = 64, helpWidth = 24, donateWidth = 70, scaleGap = 8, buttonGap = 4;
    constexpr int rowGap = 6, oscRowHeight = 204, middleRowHeight = 180, bottomRowHeight = 208;
    constexpr int oscGap = 12, masterGap = 12, limiterWidth = 210, modPanelGap = 8;
    constexpr float filterShare = 0.58f;

    // The MASTER section: its inset, the lock in its top right corner, the knob row.
    constexpr int masterInset = 7, masterLockWidth = 26, masterLockHeight = 15, masterKnobGap = 4, masterKnobHeight = 84;

    // The MASTER display follows the output a little faster up than down, and
    // its trace phase restarts after 100 full turns.
    constexpr float displayRise = 0.5f, displayFall = 0.15f, phaseStep = 0.35f, phaseWrap = 628.31854f;
    constexpr int refreshIntervalMs = 33;

    struct MasterKnob
    {
        const char* paramId;
        const char* caption;
        juce::uint32 colour;   // 0: the knob's own accent
    };

    constexpr std::array<MasterKnob, 5> masterKnobTable { {
        { ParamId::tune, "Tune", 0 },
        { ParamId::decay, "Decay", 0 },
        { ParamId::slideTime, "Slide Time", 0xFFFFF5CC },
        { ParamId::accent, "Accent", 0xFFFFAA00 },
        { ParamId::volume, "Volume", 0 },
    } };

    /** The part of the rectangle that is left of a cut, never of negative size. */
    juce::Rectangle<int> clamped (juce::Rectangle<int> r)
    {
        return r.withWidth (juce::jmax (0, r.getWidth())).withHeight (juce::jmax (0, r.getHeight()));
    }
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
      filterPanel (context),
      limiterPanel (context),
      modPanel (context.parameters, context.published),
      presetBar (processorToUse),
      randomizerBar (processorToUse),
      stepPanel (context.parameters, context.published)
{
    setLookAndFeel (&mainLookAndFeel);
    addAndMakeVisible (stepPanel);
    addAndMakeVisible (limiterPanel);
    addAndMakeVisible (modPanel);

    for (auto* panel : { static_cast<juce::Component*> (&osc1Panel), static_cast<juce::Component*> (&osc2Panel),
                         static_cast<juce::Component*> (&subPanel) })
        addAndMakeVisible (panel);

    buildMaster();
    addAndMakeVisible (filterPanel);
    addAndMakeVisible (presetBar);
    addAndMakeVisible (randomizerBar);
    addAndMakeVisible (audioProblem);
    buildHeaderButtons();

    openWebPage = [] (const juce::URL& page) { page.launchInDefaultBrowser(); };

    setSize (designWidth, designHeight);
    startTimer (refreshIntervalMs);
    runFirstStartIfNeeded();
}

KarvoAudioProcessorEditor::~KarvoAudioProcessorEditor()
{
    stopTimer();
    masterLock.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);

    if (pendingScalePercent > 0)
        preferences.saveScalePercent (pendingScalePercent);
}

void KarvoAudioProcessorEditor::buildMaster()
{
    masterLock.setLookAndFeel (&lockLookAndFeel);
    masterLock.setTooltip ("Locks this panel so the Randomizer never touches it.");
    addAndMakeVisible (masterLock);
    masterLockAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        context.parameters, ParamId::masterLocked, masterLock);

    for (size_t i = 0; i < masterKnobs.size(); ++i)
    {
        const auto& knob = masterKnobTable[i];
        masterKnobs[i] = std::make_unique<ModulatableKnob> (context, knob.paramId, knob.caption, knob.colour);
        addAndMakeVisible (*masterKnobs[i]);
    }

    masterKnobs[1]->setTooltip ("The shared final amp envelope's decay time.");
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

    if (processor.holdsInitialState() && ! processor.getFactoryPresets().empty())
        processor.applyPatch (processor.getFactoryPresets().front());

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
    auto area = getLocalBounds().reduced (margin);

    auto header = area.removeFromTop (headerHeight);
    logoRect = header.removeFromLeft (logoWidth);
    header.removeFromLeft (logoGap);

    auto firstRow = header.removeFromTop (headerRowHeight);
    presetBar.setBounds (firstRow.removeFromLeft (presetBarWidth));
    firstRow.removeFromLeft (scaleGap);
    scaleBox.setBounds (firstRow.removeFromLeft (scaleBoxWidth));
    firstRow.removeFromLeft (buttonGap);
    helpButton.setBounds (firstRow.removeFromLeft (helpWidth));
    firstRow.removeFromLeft (buttonGap);
    donateButton.setBounds (firstRow.removeFromLeft (donateWidth));

    header.removeFromTop (headerRowGap);
    auto secondRow = header.removeFromTop (headerRowHeight);
    randomizerBar.setBounds (secondRow.removeFromLeft (randomizerBarWidth));
    secondRow.removeFromLeft (scaleGap);
    audioProblem.setBounds (secondRow);

    area.removeFromTop (rowGap);
    layoutOscillators (area.removeFromTop (oscRowHeight));

    area.removeFromTop (rowGap);
    auto middleRow = area.removeFromTop (middleRowHeight);
    filterPanel.setBounds (middleRow.removeFromLeft ((int) ((float) area.getWidth() * filterShare)));
    middleRow.removeFromLeft (masterGap);
    layoutMaster (middleRow);

    area.removeFromTop (rowGap);
    auto bottomRow = area.removeFromTop (bottomRowHeight);
    limiterPanel.setBounds (bottomRow.removeFromRight (limiterWidth));
    bottomRow.removeFromRight (modPanelGap);
    modPanel.setBounds (bottomRow);

    area.removeFromTop (rowGap);
    stepPanel.setBounds (area);

    if (overlay != nullptr)
        overlay->setBounds (getLocalBounds());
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

void KarvoAudioProcessorEditor::layoutMaster (juce::Rectangle<int> row)
{
    masterRect = row;

    auto inner = clamped (masterRect.reduced (masterInset));
    masterLock.setBounds (inner.removeFromTop (masterLockHeight).removeFromRight (masterLockWidth));
    inner.removeFromTop (masterKnobGap);

    auto knobRow = inner.removeFromTop (masterKnobHeight);
    const int knobWidth = knobRow.getWidth() / (int) masterKnobs.size();
    for (auto& knob : masterKnobs)
        knob->setBounds (knobRow.removeFromLeft (juce::jmin (knobRow.getWidth(), knobWidth)));

    masterDisplayRect = clamped (inner.withTrimmedTop (4).reduced (4, 0));
}

//==============================================================================
void KarvoAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (Palette::background);
    drawPanelBackdrop (g, juce::Rectangle<int> (10, 10, juce::jmax (getWidth() - 20, 0), juce::jmax (getHeight() - 20, 0)).toFloat(),
                       8.0f, Palette::darkFill, 0.5f, 1.6f);
    paintLogos (g);
    paintMaster (g);
}

void KarvoAudioProcessorEditor::paintLogos (juce::Graphics& g) const
{
    // The timers repaint small areas below the header many times a second.
    if (logoRect.isEmpty() || ! g.clipRegionIntersects ({ 0, logoRect.getY(), getWidth(), logoRect.getHeight() }))
        return;

    const auto& logos = *LogoImages::getInstance();
    const int height = logoRect.getHeight() - 4;
    const auto centreY = logoRect.getY() + logoRect.getHeight() / 2;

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
        if (w > 150.0f)
        {
            w = 150.0f;
            h = w / aspect;
        }
        const int right = getWidth() - 20 > 0 ? getWidth() - 10 : 10;
        g.drawImage (maker, juce::Rectangle<int> (right - 12 - (int) w, centreY - (int) h / 2, (int) w, (int) h).toFloat());
    }
}

void KarvoAudioProcessorEditor::paintMaster (juce::Graphics& g) const
{
    if (masterRect.isEmpty())
        return;

    drawPanelBackdrop (g, masterRect.toFloat(), 6.0f, Palette::panelFill, 0.75f, 1.8f);

    if (! masterDisplayRect.isEmpty())
    {
        drawInsetWell (g, masterDisplayRect.toFloat(), 5.0f);
        drawLevelTrace (g, clamped (masterDisplayRect.reduced (4)).toFloat(), masterLevel, masterPhase);
    }

    g.setColour (Palette::accent);
    g.setFont (getUiFontBold (12.0f));
    g.drawText ("MASTER", juce::Rectangle<int> (masterRect.getX() + 8, masterRect.getY() + 4,
                                                juce::jmax (masterRect.getWidth() - 16, 0),
                                                juce::jmin (juce::jmax (masterRect.getHeight() - 8, 0), 14)),
                juce::Justification::topLeft, true);
}

void KarvoAudioProcessorEditor::timerCallback()
{
    if (firstRunPending && isShowing())
        shownToUser();

    if (masterDisplayRect.getWidth() <= 0 || masterDisplayRect.getHeight() <= 0)
        return;

    const float output = context.published.outputActivity.load (std::memory_order_relaxed);
    masterLevel += (output - masterLevel) * (output > masterLevel ? displayRise : displayFall);

    masterPhase += phaseStep;
    if (masterPhase > phaseWrap)
        masterPhase = 0.0f;

    const auto look = LevelTraceLook::of (masterLevel, masterPhase, (float) clamped (masterDisplayRect.reduced (4)).getHeight());
    if (look != shownMasterTrace)
    {
        shownMasterTrace = look;
        repaint (masterDisplayRect);
    }
}
