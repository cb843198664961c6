#include "engine/SmoothedControls.h"

#include <cmath>

void SmoothedControls::reset (const ParameterHandles& handles, double sampleRate) noexcept
{
    const int rampSamples = (int) std::floor (0.02 * sampleRate);

    auto reset = [rampSamples] (Smoothed& value, const std::atomic<float>* parameter)
    {
        value.reset (rampSamples);
        value.setCurrentAndTargetValue (parameter->load());
    };

    reset (volume, handles.volume);
    reset (osc1Pan, handles.osc1Pan);
    reset (osc2Pan, handles.osc2Pan);
    reset (subPan, handles.subPan);
    reset (filterACutoff, handles.filterACutoff);
    reset (filterAResonance, handles.filterAResonance);
    reset (filterADrive, handles.filterADrive);
    reset (filterBCutoff, handles.filterBCutoff);
    reset (filterBResonance, handles.filterBResonance);
    reset (filterBDrive, handles.filterBDrive);
}

void SmoothedControls::setTargets (const Targets& targets) noexcept
{
    filterACutoff.setTargetValue (targets.filterACutoff);
    filterAResonance.setTargetValue (targets.filterAResonance);
    filterADrive.setTargetValue (targets.filterADrive);
    filterBCutoff.setTargetValue (targets.filterBCutoff);
    filterBResonance.setTargetValue (targets.filterBResonance);
    filterBDrive.setTargetValue (targets.filterBDrive);
    subPan.setTargetValue (targets.subPan);
    volume.setTargetValue (targets.volume);
    osc1Pan.setTargetValue (targets.osc1Pan);
    osc2Pan.setTargetValue (targets.osc2Pan);
}
