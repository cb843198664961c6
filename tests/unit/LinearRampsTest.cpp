#include "dsp/LinearRamps.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

// Four ramps as lanes against four juce::SmoothedValue, sample for sample and
// bit for bit: targets that change at block boundaries, sometimes not at all
// (no restart), sometimes mid-ramp (a restart from the present value), to
// signed zeros, and blocks shorter and longer than the ramp, so that lanes
// arrive at different samples. A ramp length of 0 jumps.
TEST (LinearRamps, StepExactlyAsJuceSmoothedValues)
{
    for (int rampLength : { 882, 7, 1, 0 })
    {
        SCOPED_TRACE (rampLength);
        std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, 4> expected;
        for (auto& value : expected)
        {
            value.reset (rampLength);
            value.setCurrentAndTargetValue (0.25f);
        }

        LinearRamps ramps;
        ramps.reset (rampLength, Float4 (0.25f));

        std::mt19937 random (11);
        const float choices[] = { 0.25f, -0.0f, 0.0f, 1.0f, -3.5f, 1.0e-3f, 20000.0f };
        std::uniform_int_distribution<size_t> pick (0, std::size (choices) - 1);
        std::uniform_int_distribution<int> blockLength (0, 1300);

        for (int block = 0; block < 300; ++block)
        {
            std::array<float, 4> targets;
            for (size_t lane = 0; lane < 4; ++lane)
            {
                targets[lane] = random() % 3 == 0 ? choices[pick (random)] : expected[lane].getTargetValue();
                expected[lane].setTargetValue (targets[lane]);
            }
            ramps.setTargets ({ targets[0], targets[1], targets[2], targets[3] });

            for (int n = blockLength (random); n > 0; --n)
            {
                float lanes[4];
                ramps.next().store (lanes);

                for (size_t lane = 0; lane < 4; ++lane)
                {
                    const auto value = expected[lane].getNextValue();
                    ASSERT_EQ (std::memcmp (&lanes[lane], &value, sizeof (value)), 0)
                        << "block " << block << ", lane " << lane << ": " << lanes[lane] << " against " << value;
                }
            }
        }
    }
}
