/*
 * Starts and retargets the four four-lane ramps, each filter's value copied into its pair of
 * lanes.
 */
#include "engine/SmoothedControls.h"

#include <cmath>

namespace
{
    // Filter A fills lanes 0 and 1 and filter B lanes 2 and 3, the layout the voice reads.
    Float4 filterLanes (float filterA, float filterB) noexcept { return { filterA, filterA, filterB, filterB }; }
}

void SmoothedControls::reset (const ParameterHandles& h, double sampleRate) noexcept
{
    // 20 ms rounded down, e.g. 882 samples at 44100 Hz.
    const int rampSamples = (int) std::floor (0.02 * sampleRate);

    cutoffs.reset (rampSamples, filterLanes (h.filterACutoff->load(), h.filterBCutoff->load()));
    resonances.reset (rampSamples, filterLanes (h.filterAResonance->load(), h.filterBResonance->load()));
    drives.reset (rampSamples, filterLanes (h.filterADrive->load(), h.filterBDrive->load()));
    // The fourth lane carries the volume, which next() reads back as lane 3.
    pansAndVolume.reset (rampSamples, { h.osc1Pan->load(), h.osc2Pan->load(), h.subPan->load(), h.volume->load() });
}

void SmoothedControls::setTargets (const Targets& targets) noexcept
{
    // The lane order must match reset's.
    cutoffs.setTargets (filterLanes (targets.filterACutoff, targets.filterBCutoff));
    resonances.setTargets (filterLanes (targets.filterAResonance, targets.filterBResonance));
    drives.setTargets (filterLanes (targets.filterADrive, targets.filterBDrive));
    pansAndVolume.setTargets ({ targets.osc1Pan, targets.osc2Pan, targets.subPan, targets.volume });
}
