#include "editor/AudioProblemNotice.h"
#include "editor/ComponentImage.h"
#include "unit/support/ImageChecks.h"

#include <gtest/gtest.h>

// The header's notice of a missing audio device: shown in red while there is
// a problem, gone once it is solved, asked again without a new editor.

TEST (AudioProblemNotice, ShowsTheProblemWhileThereIsOneAndNothingOtherwise)
{
    juce::String problem = "No audio device is open (JACK): choose one in Options > Audio/MIDI Settings";
    AudioProblemNotice notice ([&problem] { return problem; });
    notice.setSize (560, 28);

    auto redPixels = [&notice]
    {
        const auto image = ComponentImage::render (notice);
        return ImageChecks::countWhere (image, image.getBounds(), [] (juce::Colour c)
        {
            return c.getAlpha() > 128 && c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120;
        });
    };

    EXPECT_EQ (notice.getShownText(), problem);
    EXPECT_GT (redPixels(), 100);

    problem = {};
    notice.refresh();
    EXPECT_TRUE (notice.getShownText().isEmpty());
    EXPECT_EQ (ImageChecks::inkIn (ComponentImage::render (notice)), 0);
}
