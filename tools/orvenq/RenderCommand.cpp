#include "Arguments.h"
#include "Command.h"
#include "FactoryPresetLookup.h"
#include "PatchOptions.h"
#include "RenderPlayHead.h"

#include "plugin/KarvoAudioProcessor.h"
#include "presets/ApplyPatch.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <unistd.h>

// orvenq render: plays the real processor offline, through the same calls a
// host makes (prepareToPlay, then processBlock with a MIDI buffer per block),
// and writes the result to a WAV file.

namespace
{
    constexpr const char* name = "render";

    struct Settings
    {
        juce::File midiFile, outputFile, stateFile;
        juce::String presetName;
        double seconds = -1.0;
        double sampleRate = 44100.0;
        int blockSize = 512;
        int bitDepth = 32;
        double transportBpm = 0.0;
        std::vector<std::pair<juce::String, float>> values;
    };

    /** Reads and checks the command line; returns an error text, empty on success. */
    juce::String readSettings (const Arguments& arguments, KarvoAudioProcessor& processor, Settings& settings)
    {
        if (! arguments.positional().isEmpty())
            return "unexpected argument '" + arguments.positional()[0] + "'";

        if (! arguments.has ("output"))
            return "an output file is needed (-o out.wav)";
        settings.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("output"));

        if (arguments.has ("midi"))
            settings.midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("midi"));

        if (arguments.has ("preset") && arguments.has ("state"))
            return "--preset and --state cannot be combined";
        if (arguments.has ("state"))
            settings.stateFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments.value ("state"));
        if (arguments.has ("preset"))
        {
            settings.presetName = arguments.value ("preset");
            if (FactoryPresetLookup::findPreset (processor, settings.presetName) == nullptr)
                return "unknown factory preset '" + settings.presetName + "' (see 'orvenq presets list')";
        }

        double number = 0.0;
        if (arguments.has ("seconds") && (! parseNumber (arguments.value ("seconds"), number) || number <= 0.0 || number > 3600.0))
            return "--seconds must be a number of seconds between 0 and 3600";
        settings.seconds = arguments.has ("seconds") ? number : -1.0;

        if (! parseNumber (arguments.value ("sample-rate", "44100"), number) || number < 8000.0 || number > 384000.0)
            return "--sample-rate must be between 8000 and 384000";
        settings.sampleRate = number;

        if (! parseNumber (arguments.value ("block-size", "512"), number) || number < 1.0 || number > 65536.0
            || number != std::floor (number))
            return "--block-size must be a whole number between 1 and 65536";
        settings.blockSize = (int) number;

        const auto depth = arguments.value ("bit-depth", "32");
        if (depth != "16" && depth != "24" && depth != "32")
            return "--bit-depth must be 16, 24 or 32";
        settings.bitDepth = depth.getIntValue();

        if (arguments.has ("transport")
            && (! parseNumber (arguments.value ("transport"), number) || number < 1.0 || number > 999.0))
            return "--transport needs a tempo in BPM between 1 and 999";
        settings.transportBpm = arguments.has ("transport") ? number : 0.0;

        for (const auto& assignment : arguments.values ("set"))
        {
            const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto text = assignment.fromFirstOccurrenceOf ("=", false, false);
            if (! assignment.containsChar ('=') || processor.getParameterState().getParameter (id) == nullptr)
                return "--set " + assignment + ": unknown parameter '" + id + "' (see 'orvenq params')";
            if (! parseNumber (text, number))
                return "--set " + assignment + ": '" + text + "' is not a number";
            settings.values.emplace_back (id, (float) number);
        }

        return {};
    }

    /** All tracks of a standard MIDI file merged into one sequence timed in seconds. */
    bool readMidi (const juce::File& file, juce::MidiMessageSequence& sequence, juce::String& error)
    {
        juce::FileInputStream stream (file);
        juce::MidiFile midiFile;
        if (! stream.openedOk())
        {
            error = "cannot open MIDI file " + file.getFullPathName();
            return false;
        }
        if (! midiFile.readFrom (stream) || midiFile.getNumTracks() == 0)
        {
            error = file.getFullPathName() + " is not a standard MIDI file";
            return false;
        }

        midiFile.convertTimestampTicksToSeconds();
        for (int track = 0; track < midiFile.getNumTracks(); ++track)
            sequence.addSequence (*midiFile.getTrack (track), 0.0);
        sequence.updateMatchedPairs();
        return true;
    }

    std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file, const Settings& settings)
    {
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        if (! stream->openedOk())
            return {};

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), settings.sampleRate, 2, settings.bitDepth, {}, 0));
        if (writer != nullptr)
            stream.release(); // the writer owns the stream now
        return writer;
    }

    /** Applies the --set values the way a preset does, then rebuilds the routes from the slots. */
    void applyValues (KarvoAudioProcessor& processor, const Settings& settings)
    {
        for (const auto& [id, value] : settings.values)
            setPlainValue (*processor.getParameterState().getParameter (id), value);

        processor.syncModRoutesFromParameters();
    }

    void showProgress (double done, double total)
    {
        if (isatty (STDERR_FILENO))
            std::cerr << "\rrendering " << juce::String (100.0 * done / total, 0) << " %" << std::flush;
    }

    /** Renders into writer; returns false if writing fails. */
    bool render (KarvoAudioProcessor& processor, const juce::MidiMessageSequence& midi,
                 const Settings& settings, juce::AudioFormatWriter& writer)
    {
        const auto totalSamples = (juce::int64) std::ceil (settings.seconds * settings.sampleRate);
        std::unique_ptr<RenderPlayHead> playHead;
        if (settings.transportBpm > 0.0)
        {
            playHead = std::make_unique<RenderPlayHead> (settings.transportBpm, settings.sampleRate);
            processor.setPlayHead (playHead.get());
        }

        processor.setPlayConfigDetails (0, 2, settings.sampleRate, settings.blockSize);
        processor.prepareToPlay (settings.sampleRate, settings.blockSize);

        juce::AudioBuffer<float> buffer (2, settings.blockSize);
        juce::MidiBuffer blockMidi;
        int nextEvent = 0;

        for (juce::int64 start = 0; start < totalSamples; start += settings.blockSize)
        {
            const int n = (int) std::min<juce::int64> (settings.blockSize, totalSamples - start);
            blockMidi.clear();

            for (; nextEvent < midi.getNumEvents(); ++nextEvent)
            {
                const auto& message = midi.getEventPointer (nextEvent)->message;
                const auto position = (juce::int64) std::llround (message.getTimeStamp() * settings.sampleRate);
                if (position >= start + n)
                    break;
                blockMidi.addEvent (message, (int) (position - start));
            }

            buffer.setSize (2, n, false, false, true);
            processor.processBlock (buffer, blockMidi);
            if (! writer.writeFromAudioSampleBuffer (buffer, 0, n))
                return false;

            if (playHead != nullptr)
                playHead->advance (n);
            showProgress ((double) (start + n), (double) totalSamples);
        }

        processor.releaseResources();
        processor.setPlayHead (nullptr);
        if (isatty (STDERR_FILENO))
            std::cerr << "\n";
        return true;
    }
}

int runRender (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, { { "preset" }, { "state" }, { "midi" }, { "seconds" }, { "sample-rate" }, { "block-size" },
                                   { "bit-depth" }, { "transport" }, { "set", true, true },
                                   { "output", true, false, "o" } }))
        return failUsage (name, arguments.error());

    juce::ScopedJuceInitialiser_GUI juce;
    KarvoAudioProcessor processor;
    Settings settings;

    if (const auto error = readSettings (arguments, processor, settings); error.isNotEmpty())
        return failUsage (name, error);

    juce::MidiMessageSequence midi;
    if (settings.midiFile != juce::File())
    {
        juce::String error;
        if (! readMidi (settings.midiFile, midi, error))
            return fail (name, error);
    }

    if (settings.seconds < 0.0)
        settings.seconds = settings.midiFile != juce::File() ? midi.getEndTime() + processor.getTailLengthSeconds() : 8.0;

    if (settings.stateFile != juce::File() && ! processor.loadStateFromFile (settings.stateFile))
        return fail (name, "cannot read a preset from " + settings.stateFile.getFullPathName());
    if (settings.presetName.isNotEmpty())
        processor.applyPatch (*FactoryPresetLookup::findPreset (processor, settings.presetName));

    applyValues (processor, settings);

    // Write beside the target and move into place only when complete, so a
    // failed render never leaves a partial file under the requested name.
    juce::TemporaryFile temporary (settings.outputFile);
    {
        auto writer = createWriter (temporary.getFile(), settings);
        if (writer == nullptr)
            return fail (name, "cannot write " + settings.outputFile.getFullPathName());

        if (! render (processor, midi, settings, *writer))
            return fail (name, "writing " + settings.outputFile.getFullPathName() + " failed");
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail (name, "cannot write " + settings.outputFile.getFullPathName());

    std::cout << settings.outputFile.getFullPathName() << "\n";
    return 0;
}
