/*
 * Shows the limiter's input level, output level and gain reduction as bars that rise at once and
 * fall at a fixed rate. Each tick reads the three published values, runs fallTowards on each, and
 * repaints only the meter columns, and only when a shown value changed. resized puts the threshold
 * knob and the lock in a top strip and splits the rest into three equal columns. paintMeter draws
 * a label, a bar and a value text from each meter's row in scales.
 */
#include "editor/panels/LimiterMeterComponent.h"

#include "editor/controls/UiTiming.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelPainters.h"
#include "editor/look/UiFonts.h"
#include "params/ParamIds.h"

namespace
{
    constexpr int meterMargin = 6;
    constexpr int topStripHeight = 80;
    constexpr int meterLockWidth = 46, meterLockHeight = 22;
    constexpr int textRowHeight = 16; // the label above a meter and the value below it

    // A meter's label and the values at which its bar is empty and full.
    struct MeterScale
    {
        const char* label;
        float bottom, top; // the bar's empty and full values
    };

    // Indexed by the Meter enum, so the rows stay in the order input, output, reduction.
    constexpr MeterScale scales[] = { { "IN", -60.0f, 6.0f }, { "OUT", -60.0f, 6.0f }, { "GR", 0.0f, 24.0f } };
    constexpr float redAbove = 0.85f; // of the level meters' range: above -3.9 dB
}

// lock is declared before lockAttachment, so the button exists when the attachment binds to it.
LimiterMeterComponent::LimiterMeterComponent (const ControlContext& context)
    : published (context.published),
      thresholdKnob (context, ParamId::limiterThreshold, "Threshold"),
      lockAttachment (context.parameters, ParamId::limiterLocked, lock)
{
    addAndMakeVisible (thresholdKnob);

    lock.setColour (juce::ToggleButton::tickColourId, Palette::orange);
    lock.setLookAndFeel (&lockLook);
    addAndMakeVisible (lock);

    startTimer (UiTiming::animationMs);
}

// The timer is stopped first, then the lock's pointer to lockLook is cleared so no child still
// refers to the look as the members are destroyed.
LimiterMeterComponent::~LimiterMeterComponent()
{
    stopTimer();
    lock.setLookAndFeel (nullptr);
}

//==============================================================================
float LimiterMeterComponent::fallTowards (float shownValue, float currentValue) noexcept
{
    // From a shown −10 dB: a current −5 shows −5 at once; a current −20 gives −11.2; a current
    // −10.5 gives −10.5, because max stops the fall at the real value.
    return currentValue > shownValue ? currentValue : std::max (shownValue - fallPerTick, currentValue);
}

juce::String LimiterMeterComponent::formatDecibels (float decibels)
{
    // The level meters start at −100, so IN and OUT read "-inf" until the first signal arrives.
    if (decibels <= -99.0f)
        return "-inf";

    // The sign comes from the comparison, so a negated zero reduction reads "+0.0", not "+-0.0".
    return (decibels >= 0.0f ? "+" : "-") + juce::String (std::abs (decibels), 1);
}

void LimiterMeterComponent::timerCallback()
{
    const std::array<float, 3> current { published.inputLevelDb.load (std::memory_order_relaxed),
                                         published.outputLevelDb.load (std::memory_order_relaxed),
                                         published.gainReductionDb.load (std::memory_order_relaxed) };
    // Exact comparison: once every meter has settled on its value, ticks stop repainting.
    auto next = shown;
    for (size_t i = 0; i < next.size(); ++i)
        next[i] = fallTowards (shown[i], current[i]);

    if (next == shown)
        return;

    shown = next;
    // Only the three meter columns are repainted; the knob and lock strip are left alone.
    repaint (meterAreas[0].getUnion (meterAreas[1]).getUnion (meterAreas[2]));
}

//==============================================================================
void LimiterMeterComponent::resized()
{
    auto inner = getLocalBounds().reduced (meterMargin);
    auto strip = inner.removeFromTop (juce::jmin (inner.getHeight(), topStripHeight));
    auto lockColumn = strip.removeFromRight (juce::jmin (strip.getWidth(), meterLockWidth));
    lock.setBounds (lockColumn.removeFromTop (juce::jmin (lockColumn.getHeight(), meterLockHeight)));
    thresholdKnob.setBounds (strip);

    inner.removeFromTop (juce::jmin (inner.getHeight(), meterMargin));
    // At the design width, 210 − 12 = 198 gives three 66 px columns; any remainder from the
    // division goes to the GR column.
    const int column = inner.getWidth() / 3;
    meterAreas[input] = inner.removeFromLeft (column);
    meterAreas[output] = inner.removeFromLeft (column);
    meterAreas[reduction] = inner;
}

void LimiterMeterComponent::paintBackdrop (juce::Graphics& g)
{
    drawPanelBackdrop (g, getLocalBounds().toFloat(), BackdropStyles::panel);
}

void LimiterMeterComponent::paint (juce::Graphics& g)
{
    paintBackdropUnlessCached (g);

    for (const auto meter : { input, output, reduction })
        paintMeter (g, meter, meterAreas[(size_t) meter]);
}

void LimiterMeterComponent::paintMeter (juce::Graphics& g, Meter meter, juce::Rectangle<int> area) const
{
    // The scale row is picked by the enum value, so GR uses 0 to 24 dB.
    const auto& scale = scales[meter];
    const bool isReduction = meter == reduction;
    const auto value = shown[(size_t) meter];

    const int innerWidth = juce::jmax (area.getWidth() - 8, 0);
    const int innerHeight = juce::jmax (area.getHeight() - 4, 0);
    const int labelHeight = juce::jmin (innerHeight, textRowHeight);
    // The value row gets up to 16 px of what is left after the label row and a 2 px gap, and none
    // once the area is too short.
    const int textHeight = juce::jlimit (0, textRowHeight, innerHeight - labelHeight - 2);
    const int x = area.getX() + 4;

    g.setColour (Palette::captionText);
    g.setFont (getUiFontBold (textFloorHeight));
    g.drawText (scale.label, x, area.getY() + 2, innerWidth, labelHeight, juce::Justification::centred, true);

    // The GR figure turns orange once more than 0.1 dB is being taken off.
    g.setColour (isReduction && value > 0.1f ? Palette::orange : Palette::cream);
    // The interface face's figures are all of one width, so a falling level does not jitter.
    g.setFont (getUiFontBold (textFloorHeight));
    // GR is stored as a positive reduction and shown negated: 3 dB of reduction reads "-3.0".
    g.drawText (formatDecibels (isReduction ? -value : value), x, area.getY() + 2 + innerHeight - textHeight,
                innerWidth, textHeight, juce::Justification::centred, true);

    const int barHeight = juce::jmax (innerHeight - labelHeight - textHeight - 4, 0);
    const int barWidth = juce::jmin (innerWidth, 16);
    const juce::Rectangle<int> bar (x + (innerWidth - barWidth) / 2, area.getY() + 4 + labelHeight, barWidth, barHeight);
    g.setColour (Palette::background);
    g.fillRoundedRectangle (bar.toFloat(), 3.0f);

    // IN at −27 dB gives (−27 + 60) / 66 = 0.5, and GR at 12 dB gives 12 / 24 = 0.5; values
    // outside a scale are clamped to an empty or full bar.
    const auto fraction = juce::jlimit (0.0f, 1.0f, (value - scale.bottom) / (scale.top - scale.bottom));
    const int fillHeight = juce::jmin (barHeight, (int) std::floor ((float) barHeight * fraction));
    if (fillHeight <= 0)
        return;

    // A level bar above 0.85 of its range, above −3.9 dB, turns red; the GR bar is always orange.
    g.setColour (isReduction ? Palette::orange : fraction > redAbove ? Palette::meterRed : Palette::accent);
    g.fillRoundedRectangle (bar.withTop (bar.getBottom() - fillHeight).toFloat(), 3.0f);
}
