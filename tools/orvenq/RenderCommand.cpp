#include "Command.h"
#include "Interruption.h"
#include "MidiFileReader.h"
#include "RenderPlayHead.h"
#include "RenderSettings.h"
#include "StagedOutput.h"
#include "TerminalText.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <unistd.h>

// orvenq render: plays the real processor offline, through the same calls a
// host makes (prepareToPlay, then processBlock with a MIDI buffer per block),
// and writes the result to a WAV file.

namespace
{
    constexpr const char* renderCommand = "render";
    constexpr int maxEventsPerBlock = 1024; // far more than a host hands over in one block

    /** --list: one line per track with what --track and --channel choose from. */
    int listTracks (const MidiFileReader& reader)
    {
        std::cout << "track\tname\tchannels\tnotes\n";
        for (const auto& track : reader.describeTracks())
        {
            juce::StringArray channels;
            for (int channel : track.channels)
                channels.add (juce::String (channel));

            // The name comes from the file: escaped, so that it can neither
            // drive the terminal nor break the columns.
            std::cout << track.number << '\t' << TerminalText::escape (track.name) << '\t'
                      << (channels.isEmpty() ? juce::String ("-") : channels.joinIntoString (",")) << '\t'
                      << track.notes << '\n';
        }
        return 0;
    }

    juce::String describeSelection (const RenderSettings& settings)
    {
        juce::StringArray parts;
        if (settings.track > 0)
            parts.add ("track " + juce::String (settings.track));
        if (settings.channel > 0)
            parts.add ("channel " + juce::String (settings.channel));
        return parts.isEmpty() ? juce::String ("the file") : parts.joinIntoString (" on ");
    }

    /** The notes the render plays; an error text when the file or the choice gives none. */
    juce::String chooseMidi (const RenderSettings& settings, const MidiFileReader& reader, juce::MidiMessageSequence& midi)
    {
        if (settings.track > reader.getNumTracks())
            return settings.midiFile.getFullPathName() + " has " + juce::String (reader.getNumTracks())
                   + " track(s); see --list";

        midi = reader.select (settings.track, settings.channel);
        for (const auto* event : midi)
            if (event->message.isNoteOn())
                return {};

        return describeSelection (settings) + " has no notes; see --list";
    }

    /** The render's length in seconds; an error text when it would exceed an hour. */
    juce::String chooseLength (RenderSettings& settings, KarvoAudioProcessor& processor, const juce::MidiMessageSequence& midi)
    {
        if (settings.seconds > 0.0)
            return {};

        if (settings.bars > 0.0)
        {
            settings.seconds = settings.bars * 4.0 * 60.0 / settings.effectiveTempo (processor);
            if (settings.seconds > RenderSettings::longestSeconds)
                return juce::String (settings.bars) + " bars last " + juce::String (settings.seconds, 0)
                       + " s at this tempo; a render is at most 3600 s";
            return {};
        }

        if (settings.midiFile == juce::File())
        {
            settings.seconds = 8.0;
            return {};
        }

        settings.seconds = midi.getEndTime() + processor.getTailLengthSeconds();
        if (settings.seconds > RenderSettings::longestSeconds)
            return settings.midiFile.getFullPathName() + " lasts " + juce::String (midi.getEndTime(), 0)
                   + " s; render at most 3600 s of it with --seconds";
        return {};
    }

    std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file, const RenderSettings& settings)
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

    void showProgress (double done, double total)
    {
        if (isatty (STDERR_FILENO))
            std::cerr << "\rrendering " << juce::String (100.0 * done / total, 0) << " %" << std::flush;
    }

    enum class Outcome { complete, writeFailed, interrupted };

    /** Renders into writer, block by block, until done, a write fails or a signal arrives. */
    Outcome render (KarvoAudioProcessor& processor, const juce::MidiMessageSequence& midi,
                 const RenderSettings& settings, juce::AudioFormatWriter& writer)
    {
        const auto totalSamples = (juce::int64) std::ceil (settings.seconds * settings.sampleRate);
        std::unique_ptr<RenderPlayHead> playHead;
        if (settings.transportBpm > 0.0)
        {
            playHead = std::make_unique<RenderPlayHead> (settings.transportBpm, settings.sampleRate, settings.hostStartPpq);
            processor.setPlayHead (playHead.get());
        }

        processor.setPlayConfigDetails (0, 2, settings.sampleRate, settings.blockSize);
        processor.prepareToPlay (settings.sampleRate, settings.blockSize);

        juce::AudioBuffer<float> buffer (2, settings.blockSize);
        juce::MidiBuffer blockMidi;
        int nextEvent = 0;
        auto outcome = Outcome::complete;

        for (juce::int64 start = 0; start < totalSamples && outcome == Outcome::complete;)
        {
            if (Interruption::requested())
            {
                outcome = Outcome::interrupted;
                break;
            }

            int n = (int) std::min<juce::int64> (settings.blockSize, totalSamples - start);
            blockMidi.clear();

            // Each event added searches the block's buffer from its start, so a
            // file that crowds thousands of events into one block would take
            // quadratic time; such a block ends where its next event is due.
            int events = 0;
            for (; nextEvent < midi.getNumEvents(); ++nextEvent)
            {
                const auto& message = midi.getEventPointer (nextEvent)->message;
                const auto position = (juce::int64) std::llround (message.getTimeStamp() * settings.sampleRate);
                if (position >= start + n)
                    break;
                if (events == maxEventsPerBlock)
                {
                    n = (int) (position - start);
                    break;
                }
                blockMidi.addEvent (message, (int) (position - start));
                ++events;
            }

            buffer.setSize (2, n, false, false, true);
            processor.processBlock (buffer, blockMidi);
            if (! writer.writeFromAudioSampleBuffer (buffer, 0, n))
                outcome = Outcome::writeFailed;

            if (playHead != nullptr)
                playHead->advance (n);
            start += n;
            showProgress ((double) start, (double) totalSamples);
        }

        processor.releaseResources();
        processor.setPlayHead (nullptr);
        if (isatty (STDERR_FILENO))
            std::cerr << "\n";
        return outcome;
    }

    /** Renders to a temporary file beside the target and moves it into place only
        when complete, so a failed render never leaves a partial file under the name. */
    int renderToFile (KarvoAudioProcessor& processor, const juce::MidiMessageSequence& midi, const RenderSettings& settings)
    {
        const auto outputName = settings.outputFile.getFullPathName();
        if (const auto reason = StagedOutput::whyNotWritable (settings.outputFile); reason.isNotEmpty())
            return fail (renderCommand, "cannot write " + outputName + ": " + reason);

        StagedOutput output;
        {
            auto writer = createWriter (output.add (settings.outputFile), settings);
            if (writer == nullptr)
                return fail (renderCommand, "cannot write " + outputName);

            const auto outcome = render (processor, midi, settings, *writer);
            if (outcome == Outcome::interrupted)
                return Interruption::report (renderCommand);
            if (outcome == Outcome::writeFailed)
                return fail (renderCommand, "writing " + outputName + " failed");
        }

        if (! output.commit())
            return fail (renderCommand, "cannot write " + outputName);

        std::cout << outputName << "\n";
        return 0;
    }
}

int runRender (const juce::StringArray& args)
{
    Arguments arguments;
    if (! arguments.parse (args, RenderSettings::options()))
        return failUsage (renderCommand, arguments.error());

    juce::ScopedJuceInitialiser_GUI juce;
    Interruption::install();
    KarvoAudioProcessor processor;
    RenderSettings settings;

    if (const auto error = settings.read (arguments, processor); error.isNotEmpty())
        return failUsage (renderCommand, error);

    MidiFileReader reader;
    juce::MidiMessageSequence midi;
    if (settings.midiFile != juce::File())
    {
        if (! reader.read (settings.midiFile))
            return fail (renderCommand, reader.error());
        if (settings.listTracks)
            return listTracks (reader);
        if (const auto error = chooseMidi (settings, reader, midi); error.isNotEmpty())
            return fail (renderCommand, error);
    }

    if (juce::String whyRefused; ! settings.patch.applyTo (processor, whyRefused))
        return fail (renderCommand, "cannot use " + settings.patch.stateFile.getFullPathName() + " as a preset: " + whyRefused);

    if (const auto error = chooseLength (settings, processor, midi); error.isNotEmpty())
        return fail (renderCommand, error);

    return renderToFile (processor, midi, settings);
}
