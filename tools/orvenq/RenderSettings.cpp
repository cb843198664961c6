/*
 * Turns the parsed command line of orvenq render into the fields of RenderSettings, checking every
 * value before any rendering starts. options() lists the accepted options once: the patch options
 * from PatchOptions, followed by the render's own. read() works through them in a fixed order and
 * returns the first error text it meets. That order is: stray words, numeric form, MIDI selection,
 * output, patch, length, audio format, then the host transport. effectiveTempo() is used after a
 * successful read and picks the tempo the render runs at.
 */
#include "RenderSettings.h"

#include "params/ParamIds.h"


namespace
{
    // Accepts only numbers without a fraction, with both bounds inclusive. For example, "2.5"
    // fails because floor gives 2, and with 1..16 "17" fails. On failure result is left untouched.
    bool parseWholeNumber (const juce::String& text, int lowest, int highest, int& result)
    {
        double number = 0.0;
        if (! parseNumber (text, number) || number != std::floor (number) || number < lowest || number > highest)
            return false;
        result = (int) number;
        return true;
    }

    // A relative path is resolved against the working directory at the moment of the call, while
    // an absolute one stands as given.
    juce::File fileFromArgument (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

const std::vector<Arguments::Option>& RenderSettings::options()
{
    // The static local is built on the first call only, so every caller gets a reference to the
    // same list.
    static const auto all = []
    {
        auto options = PatchOptions::declarations();
        options.insert (options.end(), { { "midi" }, { "list", false }, { "track" }, { "channel" },
                                         { "seconds" }, { "bars" }, { "sample-rate" }, { "block-size" }, { "bit-depth" },
                                         { "transport" }, { "host-start-ppq" }, { "output", true, false, "o" } });
        return options;
    }();
    return all;
}

juce::String RenderSettings::read (const Arguments& arguments, KarvoAudioProcessor& processor)
{
    // Positional words are refused outright, and the error names the first of them.
    if (! arguments.positional().isEmpty())
        return "unexpected argument '" + arguments.positional()[0] + "'";

    // A word that is not wholly a number is named as such, before any range check.
    double number = 0.0;
    // This runs before any option-specific check, so a typo such as "--bars 4x" reports the first
    // offending option in this list's order rather than a range message. --bit-depth is left out
    // because it is compared as exact text further down.
    for (const auto* option : { "track", "channel", "seconds", "bars", "sample-rate", "block-size", "transport", "host-start-ppq" })
        if (arguments.has (option) && ! parseNumber (arguments.value (option), number))
            return "not a number: --" + juce::String (option) + " " + arguments.value (option);

    if (arguments.has ("midi"))
        midiFile = fileFromArgument (arguments.value ("midi"));

    // --list needs only the MIDI file and its optional track and channel, so it returns early
    // below, before an output file or a patch is demanded.
    listTracks = arguments.has ("list");
    if (listTracks && ! arguments.has ("midi"))
        return "--list shows the tracks of a --midi file";
    if ((arguments.has ("track") || arguments.has ("channel")) && ! arguments.has ("midi"))
        return "--track and --channel choose from a --midi file";
    if (arguments.has ("track") && ! parseWholeNumber (arguments.value ("track"), 1, 65535, track))
        return "--track needs a track number as --list prints it (1 or more)";
    if (arguments.has ("channel") && ! parseWholeNumber (arguments.value ("channel"), 1, 16, channel))
        return "--channel needs a MIDI channel from 1 to 16";

    if (listTracks)
        return {};

    if (! arguments.has ("output"))
        return "an output file is needed (-o out.wav)";
    outputFile = fileFromArgument (arguments.value ("output"));

    // The patch is read only once the output is known, and any error it returns is passed on
    // unchanged.
    if (const auto error = patch.read (arguments, processor); error.isNotEmpty())
        return error;

    if (arguments.has ("seconds") && arguments.has ("bars"))
        return "--seconds and --bars cannot be combined";
    // The range is exclusive of 0 and inclusive of longestSeconds. When --seconds is absent,
    // seconds is set to -1, the "not given" marker.
    if (arguments.has ("seconds") && (! parseNumber (arguments.value ("seconds"), number) || number <= 0.0 || number > longestSeconds))
        return "--seconds must be a number of seconds between 0 and 3600";
    seconds = arguments.has ("seconds") ? number : -1.0;
    if (arguments.has ("bars") && (! parseNumber (arguments.value ("bars"), number) || number <= 0.0))
        return "--bars must be a number of bars above 0";
    bars = arguments.has ("bars") ? number : 0.0;

    // Without the option, the text "44100" is parsed, so the default goes through the same check.
    if (! parseNumber (arguments.value ("sample-rate", "44100"), number) || number < 8000.0 || number > 384000.0)
        return "--sample-rate must be between 8000 and 384000";
    sampleRate = number;

    if (! parseWholeNumber (arguments.value ("block-size", "512"), 1, 65536, blockSize))
        return "--block-size must be a whole number between 1 and 65536";

    // The value is compared as text, so "24.0" or " 24" is refused even though it reads as 24.
    const auto depth = arguments.value ("bit-depth", "32");
    if (depth != "16" && depth != "24" && depth != "32")
        return "--bit-depth must be 16, 24 or 32";
    bitDepth = depth.getIntValue();

    // The stored tempo of 0 when the option is absent is what effectiveTempo treats as "no
    // transport", and 1..999 keeps any given tempo above it.
    if (arguments.has ("transport")
        && (! parseNumber (arguments.value ("transport"), number) || number < 1.0 || number > 999.0))
        return "--transport needs a tempo in BPM between 1 and 999";
    transportBpm = arguments.has ("transport") ? number : 0.0;

    // A start position without a tempo has no transport to place, so it is refused before its
    // value is checked.
    if (arguments.has ("host-start-ppq") && ! arguments.has ("transport"))
        return "--host-start-ppq places the --transport; give its tempo too";
    if (arguments.has ("host-start-ppq")
        && (! parseNumber (arguments.value ("host-start-ppq"), number) || std::abs (number) > 1.0e6))
        return "--host-start-ppq needs a position in quarter notes (at most a million either side of 0)";
    hostStartPpq = arguments.has ("host-start-ppq") ? number : 0.0;

    return {};
}

// For example, "--transport 90" returns 90 whatever the processor holds; without it, the current
// seqBpm parameter value is read at the time of the call.
double RenderSettings::effectiveTempo (KarvoAudioProcessor& processor) const
{
    if (transportBpm > 0.0)
        return transportBpm;
    return (double) processor.getParameterState().getRawParameterValue (ParamId::seqBpm)->load();
}
