#include "engine/BlockSettings.h"

#include "dsp/LatencyTime.h"
#include "modulation/ModulatedValue.h"
#include "params/ModulationTargets.h"

#include <cmath>

namespace
{
    bool isOn (const std::atomic<float>* value) noexcept { return value->load() > 0.5f; }
    int asInt (const std::atomic<float>* value) noexcept { return (int) value->load(); }
    float fractionalPart (float x) noexcept { return x - std::floor (x); }

    /** Plain values after the block's routes. The target is a template
        argument, so finding it by name costs nothing at run time. */
    class Modulation
    {
    public:
        Modulation (const ParameterHandles& h, const TargetRouteSnapshot& r, const ModulationSources::Values& s)
            : handles (h), routes (r), sources (s) {}

        template <const char* id>
        float value() const noexcept
        {
            constexpr int targetIndex = ModulationTargets::indexOf (id);
            static_assert (targetIndex > 0, "not a modulation target");

            const float plain = handles.targets[(size_t) targetIndex].value->load();
            const auto amounts = routes.amountsFor (targetIndex);
            if (amounts.count == 0)
                return plain;

            return ModulatedValue::apply (handles.targets[(size_t) targetIndex].parameter->getNormalisableRange(),
                                          plain, amounts, sources);
        }

    private:
        const ParameterHandles& handles;
        const TargetRouteSnapshot& routes;
        const ModulationSources::Values& sources;
    };

    float latencySamples (const ParameterHandles::LatencyHandles& latency, double tempo, double sampleRate) noexcept
    {
        const auto milliseconds = LatencyTime::milliseconds (isOn (latency.sync), asInt (latency.rate), isOn (latency.triplet),
                                                             latency.milliseconds->load(), tempo);
        return LatencyTime::toSamples (milliseconds, sampleRate);
    }
}

BlockSettings BlockSettings::fromParameters (const ParameterHandles& h, const TargetRouteSnapshot& routes,
                                             const ModulationSources::Values& sources,
                                             const BlockTransport& transport, double sampleRate) noexcept
{
    const Modulation m (h, routes, sources);
    BlockSettings block;
    auto& voice = block.voice;

    voice.osc1On = isOn (h.osc1Enabled);
    voice.osc1Waveform = asInt (h.waveform);
    voice.osc1Level = m.value<ParamId::osc1Level>();
    voice.osc1Detune = m.value<ParamId::osc1Detune>();
    voice.osc1StartPhase = fractionalPart (m.value<ParamId::phase>());
    voice.osc1Route = asInt (h.osc1Route);
    voice.osc1Decay = m.value<ParamId::osc1Decay>();

    voice.osc2On = isOn (h.osc2Enabled);
    voice.osc2Waveform = asInt (h.osc2Waveform);
    voice.osc2Level = m.value<ParamId::osc2Level>();
    voice.osc2Detune = m.value<ParamId::osc2Detune>();
    voice.osc2StartPhase = fractionalPart (m.value<ParamId::osc2Phase>());
    voice.osc2Route = asInt (h.osc2Route);
    voice.osc2Decay = m.value<ParamId::osc2Decay>();

    voice.subOn = isOn (h.subEnabled);
    voice.subWaveform = asInt (h.subWaveform);
    voice.subLevel = m.value<ParamId::subLevel>();
    voice.subOctaveExponent = asInt (h.subOctave) - 1;
    voice.subRoute = asInt (h.subRoute);
    voice.subDecay = m.value<ParamId::subDecay>();

    voice.filterAEnvAmount = m.value<ParamId::filterAEnvMod>();
    voice.filterADecay = m.value<ParamId::filterADecay>();
    voice.filterBEnvAmount = m.value<ParamId::filterBEnvMod>();
    voice.filterBDecay = m.value<ParamId::filterBDecay>();

    voice.ampDecay = m.value<ParamId::decay>();
    voice.accentAmount = m.value<ParamId::accent>();
    voice.slideLengthSamples = (float) (m.value<ParamId::slideTime>() * 0.001 * sampleRate);

    voice.osc1LatencySamples = latencySamples (h.latency[0], transport.tempo, sampleRate);
    voice.osc2LatencySamples = latencySamples (h.latency[1], transport.tempo, sampleRate);

    block.limiterThreshold = std::pow (10.0f, m.value<ParamId::limiterThreshold>() / 20.0f);
    block.tune = m.value<ParamId::tune>();

    block.smoothedTargets = { m.value<ParamId::filterACutoff>(), m.value<ParamId::filterAResonance>(), m.value<ParamId::filterADrive>(),
                              m.value<ParamId::filterBCutoff>(), m.value<ParamId::filterBResonance>(), m.value<ParamId::filterBDrive>(),
                              m.value<ParamId::subPan>(), m.value<ParamId::volume>(), m.value<ParamId::osc1Pan>(), m.value<ParamId::osc2Pan>() };
    return block;
}
