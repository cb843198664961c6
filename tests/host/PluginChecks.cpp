/*
 * Host-side checks of a loaded plug-in instance, each appending one readable line to a Failures
 * list for every expectation that fails. load scans the format for the bundle, takes its first
 * description, then instantiates and prepares it. The check functions then drive that instance
 * through renderBlock and its parameters. Parameter lookup goes through the hosted ID, which
 * differs by format: VST3 exposes a decimal hash of the plug-in's ID, while LV2 exposes a URI
 * ending in a colon and the ID. Several checks change parameters and then render one block,
 * because hosted changes only reach the plug-in during processing.
 */
#include "PluginChecks.h"

#include "common/SignalAnalysis.h"

#include <cmath>

namespace PluginChecks
{
namespace
{
    // The count of the plug-in's own parameters, excluding the Bypass parameter a VST3 host adds.
    constexpr int expectedParameterCount = 607;

    // The three IDs that pin the ends and the seam between the single
    // parameters and the families.
    struct Landmark { int position; const char* id; const char* name; };
    // Positions are 1-based, so a position p is read as parameters[p - 1]; they only mean anything
    // in VST3 host order.
    constexpr Landmark landmarks[] = {
        { 1, "waveform", "Waveform" },
        { 73, "patternLength", "Pattern Length" },
        { 74, "lfo0_waveform", "LFO 0 Waveform" },
        { 224, "s0_noteClass", "Step 0 Tone" },
        { 607, "s63_tie", "Step 63 Tie" },
    };

    /** The ID JUCE's VST3 client gives a parameter: the string ID's hash, top bit clear. */
    juce::String vst3IdFor (const juce::String& id)
    {
        // The signed hashCode is reinterpreted as unsigned and the top bit is masked off, so the
        // result is always printed as a non-negative decimal.
        auto hash = (juce::uint32) id.hashCode();
        hash &= 0x7fffffffu;
        return juce::String (hash);
    }

    // Parameters that are not hosted parameters yield an empty ID, which never matches in
    // findParameter.
    juce::String hostedId (juce::AudioProcessorParameter& parameter)
    {
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
            return hosted->getParameterID();
        return {};
    }

    /** Re-prepares the plug-in as a host does when its rate or block size changes. */
    void prepare (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize)
    {
        // Resources are released before the new rate and maximum block size are set, so the
        // following prepareToPlay starts from a released instance.
        plugin.releaseResources();
        plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
    }

    /** A parameter by the plug-in's own ID, whichever way the format names it. */
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& id)
    {
        for (auto* parameter : plugin.getParameters())
        {
            const auto hosted = hostedId (*parameter);
            // One comparison covers each format: the decimal hash for VST3 and the URI suffix
            // ":id" for LV2. The colon keeps an ID from matching another ID that merely ends with
            // the same text.
            if (hosted == vst3IdFor (id) || hosted.endsWith (":" + id))
                return parameter;
        }
        return nullptr;
    }
}

Loaded load (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier,
              double sampleRate, int blockSize)
{
    Loaded loaded;
    juce::OwnedArray<juce::PluginDescription> found;
    // When nothing is found, the result carries only the error and a null instance, and callers
    // test instance for null.
    format.findAllTypesForFile (found, fileOrIdentifier);

    if (found.isEmpty())
    {
        loaded.error = "no plug-in found in " + fileOrIdentifier;
        return loaded;
    }

    // Only the first description found is used; createInstanceFromDescription writes its reason
    // into loaded.error when it fails.
    loaded.description = *found.getFirst();
    loaded.instance = format.createInstanceFromDescription (loaded.description, sampleRate, blockSize, loaded.error);

    if (loaded.instance != nullptr)
    {
        // All buses are enabled before preparing, so the stereo output bus the checks expect is
        // active.
        loaded.instance->enableAllBuses();
        loaded.instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        loaded.instance->prepareToPlay (sampleRate, blockSize);
    }

    return loaded;
}

juce::AudioBuffer<float> renderBlock (juce::AudioPluginInstance& plugin, int numSamples, juce::MidiBuffer midi)
{
    // At least two channels are allocated even if the plug-in reports fewer, so callers can always
    // read channels 0 and 1.
    const int channels = juce::jmax (2, plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, numSamples);
    // The buffer is cleared first because an instrument writes into it, and leftover memory would
    // otherwise show up as output.
    buffer.clear();
    plugin.processBlock (buffer, midi);
    return buffer;
}

juce::Array<float> parameterValues (juce::AudioPluginInstance& plugin)
{
    juce::Array<float> values;
    for (auto* parameter : plugin.getParameters())
        values.add (parameter->getValue());
    return values;
}

void checkIdentity (const Loaded& loaded, Format format, Failures& failures)
{
    const auto& d = loaded.description;
    // Every identity field is checked and reported, rather than stopping at the first mismatch.
    failures.expect (d.name == "ORVEN-Q", "name is '" + d.name + "'");
    failures.expect (d.manufacturerName == "Vendrix", "vendor is '" + d.manufacturerName + "'");
    failures.expect (d.isInstrument, "not reported as an instrument");
    failures.expect (d.numInputChannels == 0, "has " + juce::String (d.numInputChannels) + " input channels");
    failures.expect (d.numOutputChannels == 2, "has " + juce::String (d.numOutputChannels) + " output channels");

    if (format == Format::vst3)
    {
        failures.expect (d.version == "1.0.1", "version is '" + d.version + "'");
        failures.expect (d.category == "Instrument|Synth", "category is '" + d.category + "'");
    }
    else
    {
        // lilv names the class "Instrument Plugin"; JUCE reports no LV2 version.
        failures.expect (d.category.startsWith ("Instrument"), "LV2 class is '" + d.category + "'");
    }

    if (auto* plugin = loaded.instance.get())
    {
        failures.expect (plugin->acceptsMidi(), "does not accept MIDI");
        // JUCE 7.0.5's LV2 hosting reports no MIDI output although the description
        // declares MIDI on the output atom port (the jalv test checks the description).
        if (format == Format::vst3)
            failures.expect (plugin->producesMidi(), "has no MIDI output for the pattern's notes");
        failures.expect (plugin->getTotalNumOutputChannels() == 2, "output bus is not stereo");
        failures.expect (plugin->getTotalNumInputChannels() == 0, "has an input bus");
        failures.expect (plugin->hasEditor(), "has no editor");
    }
}

void checkParameterList (juce::AudioPluginInstance& plugin, Format format, Failures& failures)
{
    auto& parameters = plugin.getParameters();

    // JUCE's VST3 client adds its own Bypass parameter after ours.
    int count = 0;
    for (auto* parameter : parameters)
        if (! parameter->getName (100).equalsIgnoreCase ("Bypass"))
            ++count;

    failures.expect (count == expectedParameterCount,
                     "hosts see " + juce::String (count) + " parameters instead of 607");

    // With the wrong count the positions would not line up, so the landmark checks are skipped.
    if (count != expectedParameterCount)
        return;

    if (format == Format::vst3)
    {
        for (const auto& mark : landmarks)
        {
            // In VST3 order the added Bypass comes after the plug-in's parameters, so the landmark
            // indexes are unaffected by it.
            auto* parameter = parameters[mark.position - 1];
            failures.expect (hostedId (*parameter) == vst3IdFor (mark.id),
                             "position " + juce::String (mark.position) + " is not " + mark.id);
            failures.expect (parameter->getName (100) == mark.name,
                             "position " + juce::String (mark.position) + " is named '" + parameter->getName (100) + "'");
        }
    }
    else
    {
        // JUCE's LV2 hosting lists the parameters sorted by their URI, which
        // is the plug-in's URI, a colon and the parameter ID.
        juce::StringArray ids;
        // Everything up to the last colon is dropped from each URI, leaving the plug-in's own ID;
        // only presence can be checked, because the order is by URI.
        for (auto* parameter : parameters)
            ids.add (hostedId (*parameter).fromLastOccurrenceOf (":", false, false));

        for (const auto& mark : landmarks)
            failures.expect (ids.contains (mark.id), juce::String ("missing parameter ") + mark.id);
    }
}

void checkPrograms (juce::AudioPluginInstance& plugin, Failures& failures)
{
    // JUCE's VST3 client publishes a program list only for two or more
    // programs, so a VST3 host sees none; LV2 hosts see the one program.
    const int programs = plugin.getNumPrograms();
    // Zero programs (VST3) and one program (LV2) both pass; any larger count fails.
    failures.expect (programs <= 1, "has " + juce::String (programs) + " programs");

    if (programs == 1)
        failures.expect (plugin.getProgramName (0) == "Default", "program is named '" + plugin.getProgramName (0) + "'");
}

void checkSilenceWithoutNotes (juce::AudioPluginInstance& plugin, Failures& failures)
{
    // Eight blocks of 512 samples are rendered, and any sample that is not exactly zero on any
    // channel fails.
    for (int block = 0; block < 8; ++block)
    {
        const auto buffer = renderBlock (plugin, 512);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            failures.expect (buffer.getMagnitude (channel, 0, buffer.getNumSamples()) == 0.0f,
                             "sound without notes on channel " + juce::String (channel));
    }
}

void checkStateRoundTrip (juce::AudioPluginInstance& source,
                          const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& makeInstance,
                          Failures& failures)
{
    auto& parameters = source.getParameters();
    // Zero-based indexes spread across the list. Each value is flipped: below 0.5 it becomes 1,
    // otherwise 0, so every value changes. An index past the end yields null from the array and is
    // skipped.
    for (int index : { 1, 38, 72, 300, 606 })
        if (auto* parameter = parameters[index])
            parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);

    // Hosted parameter changes reach the plug-in with the next processed block.
    renderBlock (source, 64);

    juce::MemoryBlock state;
    source.getStateInformation (state);
    // A state of 9 bytes or fewer is reported as empty.
    failures.expect (state.getSize() > 9, "empty state");

    auto restored = makeInstance();
    if (restored == nullptr)
    {
        failures.lines.add ("could not create a second instance");
        return;
    }

    // A 64-sample block after the restore lets the second instance take on the restored values
    // before they are read back.
    restored->setStateInformation (state.getData(), (int) state.getSize());
    renderBlock (*restored, 64);

    const auto expected = parameterValues (source);
    const auto actual = parameterValues (*restored);
    failures.expect (expected.size() == actual.size(), "parameter counts differ after restore");

    // Only the common length is compared, so a count mismatch (already reported above) cannot read
    // out of range.
    for (int i = 0; i < juce::jmin (expected.size(), actual.size()); ++i)
        failures.expect (std::abs (expected[i] - actual[i]) < 1.0e-4f,
                         "parameter " + juce::String (i + 1) + " restored as " + juce::String (actual[i])
                             + " instead of " + juce::String (expected[i]));

    juce::MemoryBlock again;
    restored->getStateInformation (again);
    // The restored instance must save a byte-identical block, not just equal parameter values.
    failures.expect (again == state, "the restored instance saves a different state");
}

void checkFiniteOutput (juce::AudioPluginInstance& plugin, Failures& failures)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        // The instance is prepared once per rate with a 4096-sample maximum, the largest block
        // rendered below.
        prepare (plugin, sampleRate, 4096);

        int note = 36;
        // The note starts at 36 for each rate and rises by 7 per block size: 36, 43, 50, 57, 64.
        // For sizes 0 and 1 the note-off lands on sample 0, together with the note-on.
        for (int blockSize : { 0, 1, 17, 512, 4096 })
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 110), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, note), juce::jmax (0, blockSize - 1));
            note += 7;

            const auto buffer = renderBlock (plugin, blockSize, midi);
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                    {
                        failures.lines.add ("non-finite sample at " + juce::String (sampleRate) + " Hz, block "
                                            + juce::String (blockSize));
                        // The first non-finite sample ends the whole check, giving one line for
                        // the rate and block size that failed.
                        return;
                    }
        }
    }
}
}

namespace PluginChecks
{
void checkNotePitchAndDecay (juce::AudioPluginInstance& plugin, Failures& failures)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 441;
    // Blocks of 441 samples split the quarter-second note buffer into exactly 25 blocks.
    prepare (plugin, sampleRate, blockSize);

    // A sine (choice 2 of 4) routed past the filters (choice 0 of 3).
    auto* waveform = findParameter (plugin, "waveform");
    auto* route = findParameter (plugin, "osc1Route");
    if (waveform == nullptr || route == nullptr)
    {
        failures.lines.add ("waveform or osc1Route not found");
        return;
    }
    // A normalised value of 2/3 selects index 2 of a four-entry choice, since index i of n maps to
    // i / (n - 1).
    waveform->setValueNotifyingHost (2.0f / 3.0f);
    route->setValueNotifyingHost (0.0f);
    // This block lets the two parameter changes take effect before the note starts.
    renderBlock (plugin, blockSize);

    juce::AudioBuffer<float> note (1, (int) sampleRate / 4);
    // Only channel 0 is kept. The note-on goes at sample 0 of the first block, and the last copy
    // is clamped to the room left in the buffer.
    for (int block = 0; block * blockSize < note.getNumSamples(); ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);

        const auto rendered = renderBlock (plugin, blockSize, midi);
        note.copyFrom (0, block * blockSize, rendered, 0, 0, juce::jmin (blockSize, note.getNumSamples() - block * blockSize));
    }

    // The first 882 samples (20 ms) are skipped so the note's onset does not disturb the frequency
    // measurement.
    const int skip = (int) (0.02 * sampleRate);
    const double frequency = SignalAnalysis::measureFrequency (note.getReadPointer (0) + skip, note.getNumSamples() - skip, sampleRate);
    // MIDI note 57 must measure within 0.5 Hz of 220 Hz.
    failures.expect (std::abs (frequency - 220.0) < 0.5, "A3 sounds at " + juce::String (frequency, 2) + " Hz");
    failures.expect (note.getMagnitude (0, 0, note.getNumSamples()) > 0.1f, "the note is nearly silent");

    juce::MidiBuffer release;
    release.addEvent (juce::MidiMessage::noteOff (1, 57), 0);
    renderBlock (plugin, blockSize, release);

    float tail = 1.0f;
    // 100 blocks of 441 samples make one second after the note-off; only the last block's
    // channel-0 magnitude is tested.
    for (int block = 0; block < 100; ++block)
        tail = renderBlock (plugin, blockSize).getMagnitude (0, blockSize);

    failures.expect (tail < 1.0e-4f, "still sounding a second after note-off: " + juce::String (tail));
}
}

namespace PluginChecks
{
void checkPatternOnTheStepGrid (juce::AudioPluginInstance& plugin, Failures& failures)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    // Every setting below is a normalised value, sent through the host before anything is
    // rendered.
    prepare (plugin, sampleRate, blockSize);

    // Short dry sine notes from the default pattern, which gates every other
    // sixteenth, on the sequencer's own clock at 120 BPM.
    const std::pair<const char*, float> settings[] = {
        { "waveform", 2.0f / 3.0f }, { "osc1Route", 0.0f }, { "decay", 0.0f }, { "osc1Decay", 0.0f },
        { "phase", 0.25f }, { "seqSync", 0.0f }, { "seqRun", 1.0f },
    };
    for (const auto& [id, normalised] : settings)
    {
        auto* parameter = findParameter (plugin, id);
        if (parameter == nullptr)
        {
            failures.lines.add (juce::String ("parameter not found: ") + id);
            // One missing parameter ends the check, so later code can rely on every listed
            // parameter, seqRun included, having been found.
            return;
        }
        parameter->setValueNotifyingHost (normalised);
    }

    std::vector<float> left;
    // Integer division gives 88200 / 512 = 172 blocks, or 88064 samples, just short of two
    // seconds.
    for (int block = 0; block < 2 * (int) sampleRate / blockSize; ++block)
    {
        const auto rendered = renderBlock (plugin, blockSize);
        left.insert (left.end(), rendered.getReadPointer (0), rendered.getReadPointer (0) + blockSize);
    }

    // The first block took the parameter changes; the pattern starts in the second.
    const auto found = SignalAnalysis::onsets (left.data(), (int) left.size());
    failures.expect (found.size() >= 6, "only " + juce::String ((int) found.size()) + " notes in two seconds");
    for (size_t n = 1; n < found.size(); ++n)
        failures.expect (std::abs (found[n] - found[0] - (int) n * 2 * 5513) <= 1,
                         "note " + juce::String ((int) n) + " starts at " + juce::String (found[n] - found[0])
                             + " samples after the first, not on the 5513-sample grid");

    // seqRun was found in the loop above; the block rendered next carries the stop into the
    // plug-in, so the instance is left stopped.
    findParameter (plugin, "seqRun")->setValueNotifyingHost (0.0f);
    renderBlock (plugin, blockSize);
}
}
