/*
 * Builds one pattern step's controls, binds each to that step's parameters, and lays them out in a
 * column. The columns are kept as plain groups: addTo makes the controls children of a parent,
 * setVisible shows or hides all eight together, and layOut places them. The tone, gate and accent
 * values are also read directly from their raw parameter values for the note name and the state
 * queries.
 */
#include "editor/panels/StepColumn.h"

#include "editor/look/Palette.h"
#include "params/ParamIds.h"

namespace
{
    constexpr float noteNameFontHeight = 13.0f;

    // Indexed by tone 0 to 11 from C; both lists agree except on the five black keys.
    const juce::StringArray flatNames { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };
    const juce::StringArray sharpNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Asserts in debug builds that the ID names a registered parameter.
    const std::atomic<float>* rawValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
    {
        auto* value = parameters.getRawParameterValue (id);
        jassert (value != nullptr);
        return value;
    }

    void setUpSwitch (juce::ToggleButton& button, juce::Colour tick, juce::LookAndFeel& ledLook, const juce::String& tooltip)
    {
        button.setTooltip (tooltip);
        button.setColour (juce::ToggleButton::tickColourId, tick);
        // The LED look belongs to the caller and is cleared again in the destructor.
        button.setLookAndFeel (&ledLook);
    }
}

StepColumn::StepColumn (int s, juce::AudioProcessorValueTreeState& parameters, juce::LookAndFeel& ledLook)
    : toneValue (rawValue (parameters, ParamId::stepNoteClass (s))),
      gateValue (rawValue (parameters, ParamId::stepGate (s))),
      accentValue (rawValue (parameters, ParamId::stepAccent (s))),
      toneAttachment (parameters, ParamId::stepNoteClass (s), tone),
      octaveAttachment (parameters, ParamId::stepOctave (s), octave),
      gateAttachment (parameters, ParamId::stepGate (s), gate),
      accentAttachment (parameters, ParamId::stepAccent (s), accent),
      slideAttachment (parameters, ParamId::stepSlide (s), slide),
      tieAttachment (parameters, ParamId::stepTie (s), tie)
{
    tone.setColour (juce::Slider::thumbColourId, Palette::accent);
    tone.setColour (juce::Slider::trackColourId, Palette::panelFill);

    // The octave's value box is 30 wide and as tall as the slider row.
    octave.setTextBoxStyle (juce::Slider::TextBoxRight, false, octaveTextBoxWidth, octaveHeight);
    octave.setColour (juce::Slider::thumbColourId, Palette::pale);
    octave.setColour (juce::Slider::trackColourId, Palette::panelFill);
    // Alpha 115 of 255 dims the octave number to a bit under half strength.
    octave.setColour (juce::Slider::textBoxTextColourId, Palette::cream.withAlpha ((juce::uint8) 115));

    setUpSwitch (gate, Palette::accent, ledLook, "Gate: the step plays a note.");
    setUpSwitch (accent, Palette::orange, ledLook, "Accent: the step plays louder and brighter.");
    setUpSwitch (slide, Palette::pale, ledLook, "Slide: the note glides into the next step's pitch.");
    setUpSwitch (tie, Palette::gold, ledLook, "Tie: the note holds on into the next step without a new attack.");

    // Step indexes are 0-based, and the label shows them 1-based.
    number.setText (juce::String (s + 1), juce::dontSendNotification);
    number.setJustificationType (juce::Justification::centred);
    number.setColour (juce::Label::textColourId, Palette::cream);

    noteLabel.setJustificationType (juce::Justification::centred);
    noteLabel.setColour (juce::Label::textColourId, Palette::accent);
    noteLabel.setFont (juce::Font (noteNameFontHeight, juce::Font::bold));
}

StepColumn::~StepColumn()
{
    // Drops the caller's LED look from each switch before the column goes.
    for (auto* button : { &gate, &accent, &slide, &tie })
        button->setLookAndFeel (nullptr);
}

std::array<juce::Component*, 8> StepColumn::controls() noexcept
{
    // The first four entries are the ones getHighlightBounds covers; the four switches come last.
    return { &number, &tone, &noteLabel, &octave, &gate, &accent, &slide, &tie };
}

void StepColumn::addTo (juce::Component& parent)
{
    for (auto* control : controls())
        parent.addAndMakeVisible (control);
}

void StepColumn::setVisible (bool shouldBeVisible)
{
    for (auto* control : controls())
        control->setVisible (shouldBeVisible);
}

void StepColumn::layOut (juce::Rectangle<int> area)
{
    // Example: 200 high gives number 12, switches 36 at the bottom, octave 18, a 2 gap and note
    // name 16 above it, and the tone slider keeps the middle 116.
    number.setBounds (area.removeFromTop (numberHeight));
    auto switches = area.removeFromBottom (2 * switchRowHeight);
    octave.setBounds (area.removeFromBottom (octaveHeight));
    area.removeFromBottom (noteNameGap);
    noteLabel.setBounds (area.removeFromBottom (noteNameHeight));
    tone.setBounds (area);

    // Gate and slide take the left half, rounded down; accent and tie the rest.
    const auto halfWidth = switches.getWidth() / 2;
    auto firstRow = switches.removeFromTop (switchRowHeight);
    gate.setBounds (firstRow.removeFromLeft (halfWidth));
    accent.setBounds (firstRow);
    slide.setBounds (switches.removeFromLeft (halfWidth));
    tie.setBounds (switches);
}

juce::Rectangle<int> StepColumn::getHighlightBounds() const
{
    juce::Rectangle<int> covered;
    for (const juce::Component* part : std::initializer_list<const juce::Component*> { &number, &tone, &noteLabel, &octave })
    {
        const auto bounds = part->getBounds();
        // Empty bounds are skipped, so an unplaced control at the origin does not stretch the
        // union up to it.
        if (! bounds.isEmpty())
            covered = covered.isEmpty() ? bounds : covered.getUnion (bounds);
    }
    return covered;
}

void StepColumn::showNoteName (bool useFlats)
{
    // Rounds and clamps the tone, so 3.6 reads as 4, E, and values outside 0 to 11 show C or B.
    // Tone 1 shows Db with flats and C# with sharps.
    const auto index = juce::jlimit (0, 11, juce::roundToInt (toneValue->load()));
    noteLabel.setText ((useFlats ? flatNames : sharpNames)[index], juce::dontSendNotification);
}
