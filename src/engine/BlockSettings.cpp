/*
 * Turns the parameter state into one block's settings. Switches and choices are read straight from
 * their atomics. Each oscillator's latency is turned into samples using the host tempo and the
 * sample rate. Every modulation target from index 1 up is modulated through the route snapshot and
 * stored by setTarget. setTarget tells the caller which part of the settings a value went into, so
 * one target can be updated on its own.
 */
#include "engine/BlockSettings.h"

#include "dsp/LatencyTime.h"
#include "modulation/ModulatedValue.h"
#include "params/ModulationTargets.h"
#include "params/ParamIds.h"

#include <cmath>

namespace
{
    // Switch parameters hold floats, and anything above 0.5 counts as on.
    bool isOn (const std::atomic<float>* value) noexcept { return value->load() > 0.5f; }
    // Truncates toward zero, so a stored 2.0 gives choice 2.
    int asInt (const std::atomic<float>* value) noexcept { return (int) value->load(); }
    // Uses floor, so negative values wrap too: 1.25 gives 0.25 and -0.25 gives 0.75.
    float fractionalPart (float x) noexcept { return x - std::floor (x); }

    float latencySamples (const ParameterHandles::LatencyHandles& latency, double tempo, double sampleRate) noexcept
    {
        const auto milliseconds = LatencyTime::milliseconds (isOn (latency.sync), asInt (latency.rate), isOn (latency.triplet),
                                                             latency.milliseconds->load(), tempo);
        return LatencyTime::toSamples (milliseconds, sampleRate);
    }
}

float BlockSettings::modulatedValue (int targetIndex, const ParameterHandles& handles, const TargetRouteSnapshot& routes,
                                    const ModulationSources::Values& sources, NormalisedBases& bases) noexcept
{
    const auto& target = handles.targets[(size_t) targetIndex];
    const float plain = target.value->load();
    const auto amounts = routes.amountsFor (targetIndex);
    // A target with no routes keeps its plain value and never touches the normalised bases.
    if (amounts.count == 0)
        return plain;

    const auto& range = target.parameter->getNormalisableRange();
    // The plain value is normalised through the parameter's own range, and the route amounts and
    // source values are applied to that base.
    return ModulatedValue::fromNormalisedBase (range, bases.of (targetIndex, range, plain), amounts, sources);
}

BlockSettings BlockSettings::fromParameters (const ParameterHandles& h, const TargetRouteSnapshot& routes,
                                             const ModulationSources::Values& sources, NormalisedBases& bases,
                                             const BlockTransport& transport, double sampleRate) noexcept
{
    BlockSettings block;
    auto& voice = block.voice;

    voice.osc1On = isOn (h.osc1Enabled);
    voice.osc1Waveform = asInt (h.waveform);
    voice.osc1Route = asInt (h.osc1Route);
    voice.osc2On = isOn (h.osc2Enabled);
    voice.osc2Waveform = asInt (h.osc2Waveform);
    voice.osc2Route = asInt (h.osc2Route);
    voice.subOn = isOn (h.subEnabled);
    voice.subWaveform = asInt (h.subWaveform);
    // Moves the octave choice index down by one: choice 0 gives an exponent of -1 and choice 2
    // gives 1.
    voice.subOctaveExponent = asInt (h.subOctave) - 1;
    voice.subRoute = asInt (h.subRoute);
    voice.osc1LatencySamples = latencySamples (h.latency[0], transport.tempo, sampleRate);
    voice.osc2LatencySamples = latencySamples (h.latency[1], transport.tempo, sampleRate);

    // Indexes that setTarget does not list fall through to its default and change nothing.
    for (int target = 1; target < ModulationTargets::count; ++target)
        block.setTarget (target, modulatedValue (target, h, routes, sources, bases), sampleRate);

    return block;
}

int BlockSettings::setTarget (int targetIndex, float value, double sampleRate) noexcept
{
    // A constexpr lambda lets each case label be computed from its parameter ID at compile time.
    // Two IDs with the same index would be duplicate case labels and would not compile.
    constexpr auto at = [] (const char* id) { return ModulationTargets::indexOf (id); };

    switch (targetIndex)
    {
        case at (ParamId::osc1Level):        voice.osc1Level = value; return voicePart;
        case at (ParamId::osc1Detune):       voice.osc1Detune = value; return voicePart;
        // Only the fractional part of the value is kept, so a start phase of 1.25 becomes 0.25.
        case at (ParamId::phase):            voice.osc1StartPhase = fractionalPart (value); return voicePart;
        case at (ParamId::osc1Decay):        voice.osc1Decay = value; return voicePart;
        case at (ParamId::osc2Level):        voice.osc2Level = value; return voicePart;
        case at (ParamId::osc2Detune):       voice.osc2Detune = value; return voicePart;
        case at (ParamId::osc2Phase):        voice.osc2StartPhase = fractionalPart (value); return voicePart;
        case at (ParamId::osc2Decay):        voice.osc2Decay = value; return voicePart;
        case at (ParamId::subLevel):         voice.subLevel = value; return voicePart;
        case at (ParamId::subDecay):         voice.subDecay = value; return voicePart;
        case at (ParamId::filterAEnvMod):    voice.filterAEnvAmount = value; return voicePart;
        case at (ParamId::filterADecay):     voice.filterADecay = value; return voicePart;
        case at (ParamId::filterBEnvMod):    voice.filterBEnvAmount = value; return voicePart;
        case at (ParamId::filterBDecay):     voice.filterBDecay = value; return voicePart;
        case at (ParamId::decay):            voice.ampDecay = value; return voicePart;
        case at (ParamId::accent):           voice.accentAmount = value; return voicePart;
        // The value is in milliseconds: 50 ms at 48000 Hz is 2400 samples.
        case at (ParamId::slideTime):        voice.slideLengthSamples = (float) (value * 0.001 * sampleRate); return voicePart;

        case at (ParamId::filterACutoff):    smoothedTargets.filterACutoff = value; return smoothedPart;
        case at (ParamId::filterAResonance): smoothedTargets.filterAResonance = value; return smoothedPart;
        case at (ParamId::filterADrive):     smoothedTargets.filterADrive = value; return smoothedPart;
        case at (ParamId::filterBCutoff):    smoothedTargets.filterBCutoff = value; return smoothedPart;
        case at (ParamId::filterBResonance): smoothedTargets.filterBResonance = value; return smoothedPart;
        case at (ParamId::filterBDrive):     smoothedTargets.filterBDrive = value; return smoothedPart;
        case at (ParamId::subPan):           smoothedTargets.subPan = value; return smoothedPart;
        case at (ParamId::volume):           smoothedTargets.volume = value; return smoothedPart;
        case at (ParamId::osc1Pan):          smoothedTargets.osc1Pan = value; return smoothedPart;
        case at (ParamId::osc2Pan):          smoothedTargets.osc2Pan = value; return smoothedPart;

        // Decibels to linear gain: -6 dB gives about 0.501, and 0 dB gives 1.
        case at (ParamId::limiterThreshold): limiterThreshold = std::pow (10.0f, value / 20.0f); return limiterPart;
        case at (ParamId::tune):             tune = value; return tunePart;

        // Returns 0 for an index with no field here, telling the caller that nothing changed.
        default:                    return 0;
    }
}
