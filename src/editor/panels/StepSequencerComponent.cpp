/*
 * Edits a step pattern page by page and shows where it plays. The constructor builds one
 * StepColumn per step and the transport row, whose controls are bound to parameters. It then shows
 * page 0, takes a first reading of the playback state and starts the animation timer. Each tick
 * compares the playing step, the gates and accents, and the playing page with cached copies
 * (highlightedColumn, drawnStrip, dotPage), then repaints only the areas that differ; the paint
 * methods draw from those copies. Whole-pattern menu edits go through editPattern, a read of the
 * parameters, a transform and one write. currentPage decides which columns are visible, where the
 * highlight goes, which strip cells are lit and which page copy and paste use.
 */
#include "editor/panels/StepSequencerComponent.h"

#include "editor/controls/PanelControls.h"
#include "editor/controls/RowLayout.h"
#include "editor/controls/UiTiming.h"
#include "editor/controls/ValueText.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "params/ParamIds.h"
#include "plugin/PatternClip.h"
#include "presets/PatternParameters.h"

// StripState packs gates and accents into 64-bit masks by shifting 1 left by the step index, so
// indexes 0 to 63 are the only ones that fit; a shift by 64 or more is undefined in C++.
static_assert (ParamId::numSteps <= 64, "the strip's state keeps one bit per step");

namespace
{

    // Design numbers of the layout, in panel pixels.
    constexpr int innerMargin = 10;
    // resized takes these from the top of the inner area in this order: the top row, a gap, the
    // overview strip and a gap. Whatever is left holds the step columns.
    constexpr int topRowHeight = 24;
    constexpr int stripGapAbove = 4;
    constexpr int stripHeight = 14;
    constexpr int stripGapBelow = 5;
    constexpr int columnSpacing = 6;     // between two columns' contents
    constexpr int columnInset = 3;       // from the inner area's left edge to column 0
    constexpr int highlightOverhang = 4; // the highlight reaches past the column on both sides

    // Inset of the panel backdrop from the component's edges, on every side.
    constexpr float backdropInset = 8.0f;
    constexpr float highlightCorner = 4.0f;
    // On the 0 to 255 alpha scale, 64 is about a quarter opacity over the columns' backdrop.
    constexpr juce::uint8 highlightAlpha = 64;

    constexpr float gateBarTop = 0.45f;     // of the strip's height; the bar fills the rest
    constexpr float offPageBarAlpha = 0.55f;
    // Taken from each strip cell's pitch, so neighbouring cells stay apart by this much.
    constexpr float cellGap = 0.5f;
    // Height of the green mark drawn along the top of the playing step's strip cell.
    constexpr float playingMarkHeight = 2.5f;
    constexpr juce::uint8 dividerAlpha = 64;
    // Diameter of the green dot drawn at the bottom centre of the playing page's button.
    constexpr float pageDotSize = 6.0f;
}

// The drag handle is given a function instead of a finished file, so each call builds the clip
// from the parameters as they are at that moment.
StepSequencerComponent::StepSequencerComponent (juce::AudioProcessorValueTreeState& parameterState,
                                                const PublishedValues& publishedValues)
    : parameters (parameterState),
      published (publishedValues),
      midiHandle ([&parameterState] { return PatternClip::toMidiFile (parameterState, 0, 0.0, "ORVEN-Q pattern"); }),
      useFlats (parameterState.getRawParameterValue (ParamId::useFlats))
{
    // Checked only in debug builds; refreshNoteNames dereferences this pointer on every timer
    // tick.
    jassert (useFlats != nullptr);

    for (int s = 0; s < ParamId::numSteps; ++s)
    {
        // Every column shares ledLook. That member is declared before steps, so it is destroyed
        // after the columns that use it.
        steps[(size_t) s] = std::make_unique<StepColumn> (s, parameters, ledLook);
        steps[(size_t) s]->addTo (*this);
    }
    // Needs every column to exist, because it gives each one its note name.
    refreshNoteNames();

    setUpPageButtons();
    setUpTransport();
    setUpLockAndSpelling();
    setUpPatternMenu();

    // Makes only steps 0 to 15 visible and lights the first page button.
    showPage (0);
    // Brings the cached highlight, strip and dot up to date before the first paint. The returned
    // areas are dropped because the whole panel paints first anyway.
    followPlayback();
    startTimer (UiTiming::animationMs);
}

StepSequencerComponent::~StepSequencerComponent()
{
    // Detaches the lock button from lockLook so the button no longer points at it while the
    // members are destroyed.
    lockButton.setLookAndFeel (nullptr);
}

void StepSequencerComponent::setUpPageButtons()
{
    // Clicking toggles the button and the radio group unlights the others. showPage also sets
    // every toggle state itself, so the right button stays lit however the page was chosen.
    for (int p = 0; p < numPages; ++p)
    {
        auto& button = pageButtons[(size_t) p];
        button.setButtonText ("P" + juce::String (p + 1));
        // For p = 1 the tooltip reads steps 17 to 32.
        button.setTooltip ("Shows steps " + juce::String (p * stepsPerPage + 1) + " to " + juce::String ((p + 1) * stepsPerPage)
                           + " of the pattern.");
        button.setComponentID ("page" + juce::String (p + 1));
        button.setClickingTogglesState (true);
        button.setRadioGroupId (RadioGroups::sequencerPages);
        button.setColour (juce::TextButton::buttonOnColourId, Palette::accent);
        button.onClick = [this, p] { showPage (p); };
        addAndMakeVisible (button);
    }
}

void StepSequencerComponent::setUpTransport()
{
    for (auto* toggle : { &runButton, &syncButton })
    {
        toggle->setColour (juce::ToggleButton::tickColourId, Palette::accent);
        addAndMakeVisible (toggle);
    }
    runButton.setComponentID ("run");
    syncButton.setComponentID ("sync");

    // The items go in first so that rateAttachment, made further down, has a choice to select for
    // the parameter's current value.
    PanelControls::fillWithChoices (rateBox, parameters, ParamId::seqRate);
    rateBox.setComponentID ("rate");
    addAndMakeVisible (rateBox);

    // Holds references, so the loop sets up the member labels themselves and not copies of them.
    struct Caption { juce::Label& label; const char* text; const char* id; };
    for (const auto& caption : { Caption { rateCaption, "Rate", "rateCaption" }, Caption { tempoCaption, "BPM (free-run)", "tempoCaption" },
                                 Caption { swingCaption, "Swing", "swingCaption" }, Caption { lengthCaption, "Steps", "lengthCaption" } })
    {
        caption.label.setText (caption.text, juce::dontSendNotification);
        caption.label.setComponentID (caption.id);
        caption.label.setColour (juce::Label::textColourId, Palette::cream);
        caption.label.setBorderSize ({}); // the row is tight: the words need every pixel of their cells
        addAndMakeVisible (caption.label);
    }

    struct SliderSetup { juce::Slider& slider; const char* id; };
    for (const auto& setup : { SliderSetup { tempoSlider, "tempo" }, SliderSetup { swingSlider, "swing" },
                               SliderSetup { lengthSlider, "length" } })
    {
        setup.slider.setSliderStyle (juce::Slider::LinearHorizontal);
        // Every top-row slider uses one shared value box size, so the tracks line up in the row.
        setup.slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, topRowTextBoxWidth, topRowTextBoxHeight);
        setup.slider.setComponentID (setup.id);
        addAndMakeVisible (setup.slider);
    }

    // The attachments are made after the controls are set up, and each one keeps its control and
    // parameter in step from then on.
    runAttachment = std::make_unique<ButtonAttachment> (parameters, ParamId::seqRun, runButton);
    syncAttachment = std::make_unique<ButtonAttachment> (parameters, ParamId::seqSync, syncButton);
    rateAttachment = std::make_unique<ComboBoxAttachment> (parameters, ParamId::seqRate, rateBox);
    tempoAttachment = std::make_unique<SliderAttachment> (parameters, ParamId::seqBpm, tempoSlider);
    swingAttachment = std::make_unique<SliderAttachment> (parameters, ParamId::swing, swingSlider);
    lengthAttachment = std::make_unique<SliderAttachment> (parameters, ParamId::patternLength, lengthSlider);
    ValueText::applyTo (tempoSlider, ParamId::seqBpm);
    ValueText::applyTo (swingSlider, ParamId::swing);
    ValueText::applyTo (lengthSlider, ParamId::patternLength);
}

void StepSequencerComponent::setUpLockAndSpelling()
{
    lockButton.setComponentID ("lock");
    lockButton.setColour (juce::ToggleButton::tickColourId, Palette::orange);
    // Undone in the destructor before lockLook goes away.
    lockButton.setLookAndFeel (&lockLook);
    addAndMakeVisible (lockButton);
    lockAttachment = std::make_unique<ButtonAttachment> (parameters, ParamId::seqLocked, lockButton);

    flatsButton.setComponentID ("flats");
    flatsButton.setClickingTogglesState (true);
    flatsButton.setColour (juce::TextButton::buttonOnColourId, Palette::accent);
    // The timer also refreshes the names on each tick. The click only makes the new spelling show
    // at once.
    flatsButton.onClick = [this] { refreshNoteNames(); };
    addAndMakeVisible (flatsButton);
    flatsAttachment = std::make_unique<ButtonAttachment> (parameters, ParamId::useFlats, flatsButton);
}

void StepSequencerComponent::setUpPatternMenu()
{
    patternButton.setComponentID ("pattern");
    patternButton.setTooltip ("Edit the whole pattern: shift, transpose, reverse, double, copy a page, clear.");
    // The menu is built again on every click, so the page number and the paste and MIDI states are
    // current.
    patternButton.onClick = [this]
    {
        buildPatternMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (patternButton),
                                          [safeThis = juce::Component::SafePointer<StepSequencerComponent> (this)] (int chosen)
        {
            // The SafePointer turns null if the panel is deleted while the menu is open. A result
            // of 0 means the menu closed with nothing chosen. Every other result is a PatternEdit
            // value, because the menu uses those values as item IDs.
            if (safeThis != nullptr && chosen > 0)
                safeThis->applyPatternEdit ((PatternEdit) chosen);
        });
    };
    addAndMakeVisible (patternButton);
    addAndMakeVisible (midiHandle);
}

bool StepSequencerComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Accepts exactly one file, ending in .mid or .midi. Several files, or any other extension,
    // are refused.
    return files.size() == 1 && juce::File (files[0]).hasFileExtension ("mid;midi");
}

void StepSequencerComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // isInterestedInFileDrag only accepts a drop of exactly one file, so files[0] exists here.
    const juce::File file (files[0]);
    // A failed import shows its reason in an asynchronous warning box. A successful one shows
    // nothing, and the new steps appear through the parameters.
    if (const auto imported = importClip (file); imported.failed())
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Import MIDI",
                                                file.getFileName() + " cannot be imported: " + imported.getErrorMessage() + ".");
}

juce::Result StepSequencerComponent::importClip (const juce::File& file)
{
    PatternMidiFile::Clip clip;
    // If the file cannot be read, its Result goes back unchanged and the parameters are not
    // touched.
    if (const auto read = PatternClip::readFile (file, clip); read.failed())
        return read;
    PatternClip::importClip (parameters, clip);
    // The imported tones change the note names, so they are refreshed at once rather than on the
    // next tick.
    refreshNoteNames();
    return juce::Result::ok();
}

void StepSequencerComponent::offerMidiOutput (std::function<bool()> isOn, std::function<void (bool)> setOn)
{
    // Until this is called both functions are empty, and buildPatternMenu leaves out the MIDI
    // item.
    midiOutputIsOn = std::move (isOn);
    setMidiOutputOn = std::move (setOn);
}

juce::PopupMenu StepSequencerComponent::buildPatternMenu() const
{
    // One-based, to match the buttons: with currentPage 2 the items read "Copy page P3" and "Paste
    // onto page P3".
    const auto page = juce::String (currentPage + 1);
    juce::PopupMenu menu;
    menu.addItem ((int) PatternEdit::shiftLeft, "Shift left");
    menu.addItem ((int) PatternEdit::shiftRight, "Shift right");
    menu.addSeparator();
    menu.addItem ((int) PatternEdit::semitoneUp, "Transpose +1 semitone");
    menu.addItem ((int) PatternEdit::semitoneDown, "Transpose -1 semitone");
    menu.addItem ((int) PatternEdit::octaveUp, "Transpose +1 octave");
    menu.addItem ((int) PatternEdit::octaveDown, "Transpose -1 octave");
    menu.addSeparator();
    menu.addItem ((int) PatternEdit::reverse, "Reverse");
    menu.addItem ((int) PatternEdit::doubled, "Double");
    menu.addItem ((int) PatternEdit::copyPage, "Copy page P" + page);
    // Greyed out until a page has been copied.
    menu.addItem ((int) PatternEdit::pastePage, "Paste onto page P" + page, copiedPage.has_value());
    menu.addSeparator();
    menu.addItem ((int) PatternEdit::clear, "Clear pattern");

    if (midiOutputIsOn != nullptr)
    {
        menu.addSeparator();
        // Ticked when the current state reported by midiOutputIsOn is on.
        menu.addItem ((int) PatternEdit::midiOutput, "Send pattern as MIDI", true, midiOutputIsOn());
    }
    return menu;
}

void StepSequencerComponent::applyPatternEdit (PatternEdit edit)
{
    using namespace PatternOperations;
    // Read once, so copy and paste act on the page shown when the edit is applied. A page copied
    // from P1 can be pasted onto P3.
    const int page = currentPage;

    switch (edit)
    {
        case PatternEdit::shiftLeft:    editPattern (shiftLeft); break;
        case PatternEdit::shiftRight:   editPattern (shiftRight); break;
        // Transposes by 1 semitone; the octave cases below use 12.
        case PatternEdit::semitoneUp:   editPattern ([] (PatternSettings p) { return transpose (p, 1); }); break;
        case PatternEdit::semitoneDown: editPattern ([] (PatternSettings p) { return transpose (p, -1); }); break;
        case PatternEdit::octaveUp:     editPattern ([] (PatternSettings p) { return transpose (p, 12); }); break;
        case PatternEdit::octaveDown:   editPattern ([] (PatternSettings p) { return transpose (p, -12); }); break;
        case PatternEdit::reverse:      editPattern (reverse); break;
        case PatternEdit::doubled:      editPattern (doubled); break;
        case PatternEdit::clear:        editPattern (clear); break;
        // Only keeps a copy in the panel, so the parameters do not change and the note names need
        // no refresh.
        case PatternEdit::copyPage:     copiedPage = copyPage (PatternParameters::read (parameters), page); break;
        case PatternEdit::pastePage:
            // Also guards direct calls, since the menu item being greyed out does not stop this
            // public method from being called.
            if (copiedPage.has_value())
                editPattern ([this, page] (PatternSettings p) { return pastePage (p, page, *copiedPage); });
            break;
        case PatternEdit::midiOutput:
            if (setMidiOutputOn != nullptr && midiOutputIsOn != nullptr)
                setMidiOutputOn (! midiOutputIsOn());
            break;
    }
}

// One read of the pattern and one write of what changed, so that an edit is a
// single change of the parameters.
void StepSequencerComponent::editPattern (const std::function<PatternSettings (PatternSettings)>& edit)
{
    PatternParameters::write (parameters, edit (PatternParameters::read (parameters)));
    // Shifting, transposing and the other edits change the tones, so the labels follow at once.
    refreshNoteNames();
}

//==============================================================================
void StepSequencerComponent::showPage (int page)
{
    // Out-of-range pages are clamped: 7 becomes 3 and -1 becomes 0. Page 2 shows steps 32 to 47.
    currentPage = juce::jlimit (0, numPages - 1, page);
    for (int s = 0; s < ParamId::numSteps; ++s)
        steps[(size_t) s]->setVisible (s / stepsPerPage == currentPage);
    for (int p = 0; p < numPages; ++p)
        pageButtons[(size_t) p].setToggleState (p == currentPage, juce::dontSendNotification);
    // The old highlight belongs to the page just left. Clearing it lets the next followPlayback
    // work out the column on the new page.
    highlightedColumn = -1;
    repaint();
}

void StepSequencerComponent::refreshNoteNames()
{
    // The parameter holds a float, and anything above 0.5 counts as on.
    const bool flats = useFlats->load() > 0.5f;
    for (auto& step : steps)
        step->showNoteName (flats);
}

void StepSequencerComponent::timerCallback()
{
    // Runs on every tick, so names changed by the host or a preset appear without a click.
    refreshNoteNames();
    for (const auto& area : followPlayback())
        repaint (area);
}

juce::RectangleList<int> StepSequencerComponent::followPlayback()
{
    juce::RectangleList<int> changed;

    const auto step = playingStep();
    // A step on another page, or no playing step, gives -1. For example, step 37 while page 2 is
    // shown gives column 5, and the same step while page 0 is shown gives -1.
    const auto column = step >= 0 && step / stepsPerPage == currentPage ? step % stepsPerPage : -1;
    if (column != highlightedColumn)
    {
        // Both the old and the new area are added, so the old highlight is erased and the new one
        // is drawn. A column of -1 gives an empty rectangle, which the list ignores.
        changed.add (highlightArea (highlightedColumn));
        highlightedColumn = column;
        changed.add (highlightArea (highlightedColumn));
    }

    const auto strip = currentStripState();
    // Any change to a gate, an accent or the playing step redraws the whole strip.
    if (strip != drawnStrip)
    {
        drawnStrip = strip;
        changed.add (stripArea);
    }

    // The dot sits on the page buttons, outside the strip: it moves from page to page,
    // and goes when the pattern stops, while the highlight may not change at all.
    const auto page = playingPage();
    if (page != dotPage)
    {
        dotPage = page;
        changed.add (pageButtonsArea());
    }

    return changed;
}

int StepSequencerComponent::playingStep() const noexcept
{
    // The two values are read with relaxed loads, one after the other. A step outside 0 to
    // numSteps-1 counts as not playing, which keeps it usable as an index and as a shift.
    const auto step = published.currentStep.load (std::memory_order_relaxed);
    return published.isRunning.load (std::memory_order_relaxed) && step >= 0 && step < ParamId::numSteps ? step : -1;
}

int StepSequencerComponent::playingPage() const noexcept
{
    const auto step = playingStep();
    // For example, step 50 is on page 3 (50 / 16).
    return step >= 0 ? step / stepsPerPage : -1;
}

StepSequencerComponent::StripState StepSequencerComponent::currentStripState() const noexcept
{
    StripState state;
    for (int s = 0; s < ParamId::numSteps; ++s)
    {
        // Step s sets bit s. If only steps 0 and 3 have their gates on, gates is 9.
        const auto bit = juce::uint64 (1) << s;
        if (steps[(size_t) s]->isGateOn())
            state.gates |= bit;
        if (steps[(size_t) s]->isAccentOn())
            state.accents |= bit;
    }
    // The playing step is part of the state, so moving the play mark also makes the strip redraw.
    state.playingStep = playingStep();
    return state;
}

//==============================================================================
void StepSequencerComponent::resized()
{
    // At the design height of 264 the inner area is 244 pixels tall. The top row, gaps and strip
    // take 47 of those, which leaves 197 for the columns.
    auto inner = getLocalBounds().reduced (innerMargin);
    layOutTopRow (inner.removeFromTop (topRowHeight));
    inner.removeFromTop (stripGapAbove);
    stripArea = inner.removeFromTop (stripHeight);
    inner.removeFromTop (stripGapBelow);
    layOutSteps (inner);
}

void StepSequencerComponent::layOutTopRow (juce::Rectangle<int> row)
{
    // The sliders' cells leave each track room to drag beside the shared value box size.
    using RowLayout::gap;
    // The cells and gaps add up to 1128 pixels, within the 1268-pixel inner width at the design
    // width.
    RowLayout::place (row, {
        { &runButton, 50 }, { &syncButton, 50 }, gap (6),
        { &pageButtons[0], 28 }, { &pageButtons[1], 28 }, { &pageButtons[2], 28 }, { &pageButtons[3], 28 }, gap (6),
        { &rateCaption, 32 }, { &rateBox, 58 }, gap (8),
        { &swingCaption, 38 }, { &swingSlider, 120 }, gap (8),
        { &lengthCaption, 38 }, { &lengthSlider, 120 }, gap (8),
        { &tempoCaption, 90 }, { &tempoSlider, 150 }, gap (8),
        { &lockButton, 46 }, gap (6),
        { &flatsButton, 40 }, gap (6),
        { &patternButton, 64 }, gap (6),
        { &midiHandle, 58 },
    });
}

juce::String StepSequencerComponent::getTooltip()
{
    // Outside the strip it returns an empty string, which leaves the child controls' own tooltips
    // to show.
    return stripArea.contains (getMouseXYRelative())
        ? "The whole pattern at a glance: a bar for each step's gate, the page shown lit, the playing step marked."
        : juce::String();
}

void StepSequencerComponent::layOutSteps (juce::Rectangle<int> grid)
{
    // Integer pitch: at the design width the inner width is 1268, so the pitch is 79 and the
    // content width is 73, with 4 pixels left over on the right.
    const auto pitch = grid.getWidth() / stepsPerPage;
    const auto contentWidth = juce::jmax (pitch - columnSpacing, 0);
    for (int s = 0; s < ParamId::numSteps; ++s)
    {
        // Every page uses the same 16 slots (step 21 sits in slot 5, like step 5), and visibility
        // decides which page shows.
        const auto x = grid.getX() + columnInset + pitch * (s % stepsPerPage);
        steps[(size_t) s]->layOut ({ x, grid.getY(), contentWidth, grid.getHeight() });
    }
}

juce::Rectangle<int> StepSequencerComponent::highlightArea (int column) const
{
    if (column < 0)
        return {};
    // The column is counted from the start of the shown page, so the step index is currentPage *
    // 16 + column.
    const auto covered = steps[(size_t) (currentPage * stepsPerPage + column)]->getHighlightBounds();
    // An empty area is returned as it is, so that expanding it does not turn it into a visible
    // strip.
    return covered.isEmpty() ? covered : covered.expanded (highlightOverhang, 0);
}

juce::Rectangle<int> StepSequencerComponent::pageButtonsArea() const
{
    // The four buttons sit side by side in the row, so the union of the first and last covers all
    // of them and the gaps between.
    return pageButtons.front().getBounds().getUnion (pageButtons.back().getBounds());
}

//==============================================================================
void StepSequencerComponent::paintBackdrop (juce::Graphics& g)
{
    // paint reaches this through paintBackdropUnlessCached.
    g.fillAll (Palette::background);
    drawPanelBackdrop (g, getLocalBounds().toFloat().reduced (backdropInset), BackdropStyles::panel);
}

void StepSequencerComponent::paint (juce::Graphics& g)
{
    // Order matters: the backdrop first, then the highlight over it, then the strip. The step
    // columns are children and paint over all of it.
    paintBackdropUnlessCached (g);

    const auto highlight = highlightArea (highlightedColumn);
    if (! highlight.isEmpty())
    {
        g.setColour (Palette::accent.withAlpha (highlightAlpha));
        g.fillRoundedRectangle (highlight.toFloat(), highlightCorner);
    }

    paintOverviewStrip (g);
}

void StepSequencerComponent::paintOverviewStrip (juce::Graphics& g)
{
    // Before the first layout there is nowhere to draw.
    if (stripArea.isEmpty())
        return;

    const auto strip = stripArea.toFloat();
    // All steps share the strip's width. At a width of 1268 each cell is 19.8125 pixels wide.
    const auto cellPitch = strip.getWidth() / (float) ParamId::numSteps;
    const auto cellWidth = juce::jmax (cellPitch - cellGap, 0.0f); // a squeezed strip draws no cells, not reversed ones
    // With a strip 14 pixels tall the bar starts 6.3 pixels down and fills the last 7.7.
    const auto barTop = strip.getY() + gateBarTop * strip.getHeight();
    const auto barHeight = strip.getBottom() - barTop;

    for (int e = 0; e < ParamId::numSteps; ++e)
    {
        const auto x = strip.getX() + (float) e * cellPitch;
        const bool onPage = e / stepsPerPage == currentPage;
        const auto bit = juce::uint64 (1) << e;

        g.setColour (onPage ? Palette::panelFill : Palette::background);
        g.fillRect (x, strip.getY(), cellWidth, strip.getHeight());

        // Draws from drawnStrip instead of the live columns, so the drawing matches the state
        // followPlayback last compared against.
        if ((drawnStrip.gates & bit) != 0)
        {
            // Accented gates are orange and the others accent-coloured. Bars off the shown page
            // are faded to alpha 0.55.
            const auto bar = (drawnStrip.accents & bit) != 0 ? Palette::orange : Palette::accent;
            g.setColour (onPage ? bar : bar.withAlpha (offPageBarAlpha));
            g.fillRect (x, barTop, cellWidth, barHeight);
        }

        if (e == drawnStrip.playingStep)
        {
            g.setColour (Palette::playingGreen);
            g.fillRect (x, strip.getY(), cellWidth, playingMarkHeight);
        }
    }

    g.setColour (Palette::cream.withAlpha (dividerAlpha));
    for (int page = 1; page < numPages; ++page)
        g.fillRect (std::floor (strip.getX() + (float) (page * stepsPerPage) * cellPitch), strip.getY(), 1.0f, strip.getHeight());
}

void StepSequencerComponent::paintOverChildren (juce::Graphics& g)
{
    // dotPage is -1 while nothing is playing, so no dot is drawn.
    if (dotPage < 0)
        return;

    // Which page plays, even while another is shown.
    const auto button = pageButtons[(size_t) dotPage].getBounds();
    // The button has no size before the first layout.
    if (button.isEmpty())
        return;

    g.setColour (Palette::playingGreen);
    // Integer halving centres the dot on the button: for a 28-pixel button at x 218 the centre is
    // 232. The dot's bottom rests on the button's bottom edge.
    g.fillEllipse ((float) (button.getX() + button.getWidth() / 2) - pageDotSize / 2,
                   (float) button.getBottom() - pageDotSize, pageDotSize, pageDotSize);
}
