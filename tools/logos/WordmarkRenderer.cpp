/*
 * Renders two white wordmarks on transparent backgrounds, using a bold typeface read from the file
 * named first on the command line. Both are written as PNGs into the folder named second. Each
 * mark's text becomes a path scaled to fit a fixed box. The product mark adds a stroked sawtooth
 * below its text, while the maker mark puts three rounded bars above its own.
 */
#include <juce_graphics/juce_graphics.h>

#include <iostream>

// orvenq_logos: draws the product and maker wordmarks that the plug-in embeds,
// white on transparent, from the interface's bold face. It links JUCE's
// graphics module only, because the plug-in library embeds its output.
//
// usage: orvenq_logos RobotoCondensed-Bold.ttf OUTPUT_FOLDER

namespace
{
    // Lays the text out on one line at the origin and merges its glyphs into one path, so callers
    // can place it by scaling alone.
    juce::Path textOutline (const juce::Font& font, const juce::String& text)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        return outline;
    }

    void fillFitted (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> area)
    {
        // Keeps the outline's proportions and centres it in the area, so the text fills whichever
        // of the box's width or height is tighter.
        g.fillPath (shape, shape.getTransformToScaleToFit (area, true, juce::Justification::centred));
    }

    /** "ORVEN-Q" over a sawtooth: the instrument's raw waveform as its mark. */
    juce::Image productLogo (const juce::Font& font)
    {
        // Passing true clears the image to transparent black before drawing.
        juce::Image image (juce::Image::ARGB, 1774, 887, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);

        fillFitted (g, textOutline (font.withExtraKerningFactor (0.03f), "ORVEN-Q"), { 60.0f, 150.0f, 1654.0f, 470.0f });

        constexpr int teeth = 5;
        const juce::Rectangle<float> wave (160.0f, 680.0f, 1454.0f, 110.0f);
        juce::Path saw;
        // Starts at the bottom left. Each tooth climbs diagonally to the top at its right edge,
        // then drops straight down. With 5 teeth over 1454 pixels the drops fall about 291 apart,
        // the last at 1614, the box's right edge.
        saw.startNewSubPath (wave.getBottomLeft());
        for (int i = 0; i < teeth; ++i)
        {
            const auto x = wave.getX() + wave.getWidth() * (float) (i + 1) / teeth;
            saw.lineTo (x, wave.getY());
            saw.lineTo (x, wave.getBottom());
        }
        // Rounded joins and caps soften the corners of the 26-pixel line.
        g.strokePath (saw, juce::PathStrokeType (26.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return image;
    }

    /** "VENDRIX" under three rising bars. */
    juce::Image makerLogo (const juce::Font& font)
    {
        juce::Image image (juce::Image::ARGB, 600, 400, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);

        constexpr float barWidth = 34.0f, gap = 16.0f, baseY = 190.0f;
        const float heights[] = { 60.0f, 100.0f, 140.0f };
        // Centres the bars on x 300: their span is 3 x 34 + 2 x 16 = 134, so the first bar starts
        // at 233.
        auto x = 300.0f - (3 * barWidth + 2 * gap) / 2;
        for (const auto height : heights)
        {
            // The bars share their bottom edge at baseY, so their tops rise to 130, 90 and 50.
            g.fillRoundedRectangle (x, baseY - height, barWidth, height, 6.0f);
            x += barWidth + gap;
        }

        fillFitted (g, textOutline (font.withExtraKerningFactor (0.08f), "VENDRIX"), { 40.0f, 220.0f, 520.0f, 130.0f });
        return image;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // Deleted first because a JUCE FileOutputStream opened on an existing file appends to it.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }
}

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: orvenq_logos RobotoCondensed-Bold.ttf OUTPUT_FOLDER\n";
        // Exit code 2 marks a wrong argument count; 1 marks a read or write failure.
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::MemoryBlock fontData;
    // Arguments are decoded as UTF-8, so paths with non-ASCII names open.
    if (! juce::File { juce::String (juce::CharPointer_UTF8 (argv[1])) }.loadFileAsData (fontData))
    {
        std::cerr << "orvenq_logos: cannot read " << argv[1] << "\n";
        return 1;
    }

    const juce::Font font (juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize()));
    const juce::File folder { juce::String (juce::CharPointer_UTF8 (argv[2])) };

    // Stops at the first file that cannot be written; any file already written stays.
    for (const auto& [name, image] : { std::pair { "orvenq_logo.png", productLogo (font.withHeight (400.0f)) },
                                       std::pair { "vendrix_logo.png", makerLogo (font.withHeight (120.0f)) } })
    {
        const auto file = folder.getChildFile (name);
        if (! writePng (image, file))
        {
            std::cerr << "orvenq_logos: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
        // Prints the full path of each file once it is written.
        std::cout << file.getFullPathName() << "\n";
    }
    return 0;
}
