/*
 * Builds a fixed preview: the constructor makes five master knobs and the limiter panel and sets
 * the design size. resized places the knobs in one row and the limiter at its fixed rectangle, and
 * paint draws the backdrop, logos and master panel around them. All areas are fixed rectangles in
 * design pixels and do not follow the component's actual size.
 */
#include "FramePreview.h"

#include "editor/LogoImages.h"
#include "editor/Palette.h"
#include "editor/PanelPainters.h"
#include "editor/UiFonts.h"
#include "params/ParamIds.h"

namespace
{
    const juce::Rectangle<int> logoArea { 16, 16, 150, 62 };
    const juce::Rectangle<int> masterArea { 775, 294, 529, 180 };
    const juce::Rectangle<int> limiterArea { 1094, 480, 210, 208 };

    void drawImageFitted (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area, juce::Justification where)
    {
        // An invalid image draws nothing and leaves its area empty.
        if (image.isValid())
            g.drawImage (image, area.toFloat(), juce::RectanglePlacement (where.getFlags()) , false);
    }
}

FramePreview::FramePreview (const ControlContext& context) : limiter (context)
{
    struct Knob { const char* id; const char* caption; juce::uint32 colour; };
    // The order of this array sets the left-to-right order of the knobs in resized.
    const Knob knobs[] = { { ParamId::tune, "Tune", 0 }, { ParamId::decay, "Decay", 0 },
                           { ParamId::slideTime, "Slide Time", 0xFFFFF5CC }, { ParamId::accent, "Accent", 0xFFFFAA00 },
                           { ParamId::volume, "Volume", 0 } };
    for (size_t i = 0; i < masterKnobs.size(); ++i)
    {
        masterKnobs[i] = std::make_unique<ModulatableKnob> (context, knobs[i].id, knobs[i].caption, knobs[i].colour);
        addAndMakeVisible (*masterKnobs[i]);
    }
    addAndMakeVisible (limiter);
    setSize (1320, 974);
}

void FramePreview::resized()
{
    // The master area is inset by 7 and then by 19 more at the top, leaving 529 - 14 = 515 pixels
    // of width. That holds exactly five knobs of 103 pixels each, and the row ends at y = 294 + 7
    // + 19 + 84 = 404.
    auto knobRow = masterArea.reduced (7).withTrimmedTop (19).withHeight (84);
    for (auto& knob : masterKnobs)
        knob->setBounds (knobRow.removeFromLeft (103));
    limiter.setBounds (limiterArea);
}

void FramePreview::paint (juce::Graphics& g)
{
    g.fillAll (Palette::background);
    drawPanelBackdrop (g, getLocalBounds().reduced (10).toFloat(), 8.0f, Palette::darkFill, 0.5f, 1.6f);

    const auto& logos = *LogoImages::getInstance();
    drawImageFitted (g, logos.getTintedProductLogo(), logoArea.reduced (0, 2), juce::Justification::centredLeft);
    // The maker logo uses the same 150-pixel-wide box as the product logo, right-aligned, 22
    // pixels from the right edge.
    drawImageFitted (g, logos.getMakerLogo(), logoArea.reduced (0, 2).withX (getWidth() - 22 - 150),
                     juce::Justification::centredRight);

    drawPanelBackdrop (g, masterArea.toFloat(), 6.0f, Palette::panelFill, 0.75f, 1.8f);
    // The well starts at y = 408, below the knob row that ends at 404. The level trace sits 4
    // pixels inside the well on every side: 786 + 4 = 790 and 507 - 8 = 499.
    drawInsetWell (g, { 786.0f, 408.0f, 507.0f, 59.0f }, 5.0f);
    drawLevelTrace (g, { 790.0f, 412.0f, 499.0f, 51.0f }, 0.6f, 1.0f);
    g.setColour (Palette::accent);
    g.setFont (getUiFontBold (12.0f));
    g.drawText ("MASTER", masterArea.getX() + 8, masterArea.getY() + 4, masterArea.getWidth() - 16, 14,
                juce::Justification::topLeft, true);
}
