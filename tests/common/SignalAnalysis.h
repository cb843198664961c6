#pragma once

#include <cmath>
#include <vector>

// Measurements of rendered audio shared by the unit and host-level tests.
namespace SignalAnalysis
{
    /** Frequency from the rising zero crossings, interpolated between samples; 0 when there are too few. */
    inline double measureFrequency (const float* samples, int numSamples, double sampleRate)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = 1; i < numSamples; ++i)
        {
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            {
                const double where = (i - 1) + samples[i - 1] / (double) (samples[i - 1] - samples[i]);
                if (first < 0.0)
                    first = where;
                else
                    ++crossings;
                last = where;
            }
        }

        return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
    }

    /** Sample indices where a note starts: the signal rises above 0.01 after 1000 samples below 0.001. */
    inline std::vector<int> onsets (const float* samples, int numSamples)
    {
        std::vector<int> result;
        int quietFor = 0;
        bool armed = true;
        for (int i = 0; i < numSamples; ++i)
        {
            const float magnitude = std::abs (samples[i]);
            quietFor = magnitude < 0.001f ? quietFor + 1 : 0;
            armed = armed || quietFor >= 1000;

            if (armed && magnitude > 0.01f)
            {
                result.push_back (i);
                armed = false;
            }
        }
        return result;
    }
}
