// A JACK client that records another client's stereo output and prints what
// the host-level tests check: the level, how rough the waveform is (the RMS of
// the sample-to-sample difference over the RMS, small for a sine, large for a
// saw or square), and where notes start in it (their count, and their times
// in milliseconds from the recording's start).
// Usage (the server comes from JACK_DEFAULT_SERVER):
//   orvenq_jack_probe CLIENT
//       plays a short bass phrase into CLIENT:in and records
//       CLIENT:audio_out_1 and _2 (an LV2 plug-in in jalv) for 1.8 s
//   orvenq_jack_probe --roll SECONDS CLIENT
//       is the transport's timebase master at 120 BPM in 4/4: locates to 0,
//       starts the transport, records CLIENT:audio_out_1 and _2 for SECONDS
//       while it rolls, then stops it
//   orvenq_jack_probe --listen SECONDS LEFT_PORT RIGHT_PORT
//       records two ports for SECONDS

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // One MIDI message with its time in seconds from the start of the recording; sendPhrase turns
    // that time into a frame at the server's sample rate.
    struct NoteEvent
    {
        double seconds;
        unsigned char status, note, velocity;
    };

    // Three notes, with rests between, well inside the recording.
    const NoteEvent phrase[] {
        { 0.10, 0x90, 45, 100 }, { 0.50, 0x80, 45, 0 },
        { 0.60, 0x90, 52, 100 }, { 1.00, 0x80, 52, 0 },
        { 1.10, 0x90, 45, 100 }, { 1.50, 0x80, 45, 0 },
    };
    // The last note-off comes at 1.5 s, which leaves 0.3 s of the release tail in the recording.
    constexpr double phraseSeconds = 1.8;

    constexpr double masterTempo = 120.0;
    // timebase uses these to fill in the tick and bar_start_tick fields.
    constexpr int beatsPerBar = 4, ticksPerBeat = 1920;

    enum class Mode { phrase, roll, listen };

    // The main thread and the process callback share this. started and finished are the atomics
    // that pass control between them, and the recorded buffers are sized before activation so the
    // callback never allocates.
    struct Probe
    {
        Mode mode = Mode::phrase;
        jack_client_t* client = nullptr;
        jack_port_t* midiOut = nullptr;
        jack_port_t* audioIn[2] {};
        std::vector<float> recorded[2];
        // framesDone grows by whole cycles, so after the last cycle it can pass framesWanted.
        size_t framesDone = 0, framesWanted = 0;
        double sampleRate = 48000.0;
        std::atomic<bool> started { false }, finished { false };
    };

    // Each event whose frame falls inside this cycle is written at its offset. At 48000 Hz the
    // 0.10 s note-on falls on frame 4800; with 1024-frame cycles it lands in the cycle where
    // framesDone is 4096, at offset 704. The phrase is in time order, so offsets within a cycle
    // rise.
    void sendPhrase (Probe& probe, void* midi, jack_nframes_t frames)
    {
        for (const auto& event : phrase)
        {
            const auto frame = (size_t) std::llround (event.seconds * probe.sampleRate);
            if (frame >= probe.framesDone && frame < probe.framesDone + frames)
            {
                const unsigned char bytes[] { event.status, event.note, event.velocity };
                jack_midi_event_write (midi, (jack_nframes_t) (frame - probe.framesDone), bytes, 3);
            }
        }
    }

    int process (jack_nframes_t frames, void* arg)
    {
        auto& probe = *static_cast<Probe*> (arg);
        // The MIDI buffer is cleared on every cycle, including before the start and after the
        // finish, so no message goes out outside the phrase.
        void* midi = probe.midiOut != nullptr ? jack_port_get_buffer (probe.midiOut, frames) : nullptr;
        if (midi != nullptr)
            jack_midi_clear_buffer (midi);
        // Before main sets started (which happens after the connections) and once finished is set,
        // the callback does nothing except clear the MIDI buffer.
        if (! probe.started.load() || probe.finished.load())
            return 0;

        // Rolling, the recording starts with the transport.
        if (probe.mode == Mode::roll && jack_transport_query (probe.client, nullptr) != JackTransportRolling)
            return 0;

        if (midi != nullptr)
            sendPhrase (probe, midi, frames);

        // The copy stops at framesWanted, so the frames of the last cycle that run past the end
        // are dropped.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (probe.audioIn[channel], frames));
            for (jack_nframes_t i = 0; i < frames && probe.framesDone + i < probe.framesWanted; ++i)
                probe.recorded[channel][probe.framesDone + i] = in[i];
        }

        probe.framesDone += frames;
        // main polls this flag and reads the buffers only after it is set.
        if (probe.framesDone >= probe.framesWanted)
            probe.finished = true;
        return 0;
    }

    // The transport's musical position, from its frame, at a fixed tempo.
    void timebase (jack_transport_state_t, jack_nframes_t, jack_position_t* position, int, void*)
    {
        // Beats come from elapsed time at 2 beats per second. Frame 126000 at 48000 Hz is 2.625 s,
        // or 5.25 beats, which gives bar 2, beat 2 and tick 480.
        const double beats = (double) position->frame / (double) position->frame_rate * masterTempo / 60.0;
        const double wholeBeats = std::floor (beats);
        position->valid = JackPositionBBT;
        position->beats_per_bar = (float) beatsPerBar;
        position->beat_type = 4.0f;
        position->ticks_per_beat = ticksPerBeat;
        position->beats_per_minute = masterTempo;
        position->bar = (int32_t) (wholeBeats / beatsPerBar) + 1;
        position->beat = (int32_t) std::fmod (wholeBeats, (double) beatsPerBar) + 1;
        position->tick = (int32_t) ((beats - wholeBeats) * ticksPerBeat);
        // Bar 2 begins after one full bar, 4 × 1920 = 7680 ticks.
        position->bar_start_tick = (double) (position->bar - 1) * beatsPerBar * ticksPerBeat;
    }

    // Polls for up to 200 × 100 ms, about 20 s, because the other client may still be registering
    // its ports. Once both ports exist it returns whether jack_connect succeeded.
    bool connectWhenPresent (jack_client_t* client, const std::string& from, const std::string& to)
    {
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            if (jack_port_by_name (client, from.c_str()) != nullptr && jack_port_by_name (client, to.c_str()) != nullptr)
                return jack_connect (client, from.c_str(), to.c_str()) == 0;
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }
        std::fprintf (stderr, "orvenq_jack_probe: no port %s or %s\n", from.c_str(), to.c_str());
        return false;
    }

    // Note starts: a 5 ms window whose RMS is three times the one before it
    // and clearly audible, at least 150 ms after the last start. The first
    // window has none before it: a note sounding there began earlier.
    std::vector<size_t> findOnsets (const std::vector<float> (&channels)[2], double sampleRate)
    {
        // At 48000 Hz the window is 240 frames and the refractory gap is 7200 frames.
        const auto window = (size_t) std::lround (0.005 * sampleRate);
        const auto refractory = (size_t) std::lround (0.150 * sampleRate);
        const size_t length = channels[0].size();
        double previous = 0.0;
        std::vector<size_t> onsets;
        // A trailing partial window is skipped.
        for (size_t start = 0; start + window <= length; start += window)
        {
            double sum = 0.0;
            for (const auto& channel : channels)
                for (size_t i = start; i < start + window; ++i)
                    sum += (double) channel[i] * channel[i];
            // Both channels are pooled, so the RMS is taken over 2 × window samples.
            const double rms = std::sqrt (sum / (2.0 * (double) window));
            // For example, previous 0.004 and rms 0.02 passes both the 0.01 floor and 3 × 0.004 =
            // 0.012, and it counts as an onset if at least 150 ms have passed since the last one.
            if (start > 0 && rms > 0.01 && rms > 3.0 * previous
                && (onsets.empty() || start - onsets.back() >= refractory))
                onsets.push_back (start);
            previous = rms;
        }
        return onsets;
    }

    int usage()
    {
        std::fprintf (stderr, "usage: orvenq_jack_probe CLIENT\n"
                              "       orvenq_jack_probe --roll SECONDS CLIENT\n"
                              "       orvenq_jack_probe --listen SECONDS LEFT_PORT RIGHT_PORT\n");
        return 2;
    }
}

// Parses the mode, opens the client, registers the ports, activates and connects, records until
// finished or until a timeout, closes the client, then analyses the recording.
int main (int argc, char* argv[])
{
    Probe probe;
    double seconds = phraseSeconds;
    std::string sources[2];
    std::string target;

    // In phrase mode, seconds stays at phraseSeconds.
    if (argc == 2)
    {
        target = argv[1];
    }
    else if (argc == 4 && std::strcmp (argv[1], "--roll") == 0)
    {
        probe.mode = Mode::roll;
        seconds = std::atof (argv[2]);
        target = argv[3];
    }
    else if (argc == 5 && std::strcmp (argv[1], "--listen") == 0)
    {
        probe.mode = Mode::listen;
        seconds = std::atof (argv[2]);
        sources[0] = argv[3];
        sources[1] = argv[4];
    }
    else
    {
        return usage();
    }
    // This rejects zero (which is also what atof returns for unparsable text), negative values,
    // NaN (every comparison with it is false) and anything from 600 s up.
    if (! (seconds > 0.0 && seconds < 600.0))
        return usage();
    // Listen mode leaves target empty, so the ports given on the command line are kept.
    if (! target.empty())
    {
        sources[0] = target + ":audio_out_1";
        sources[1] = target + ":audio_out_2";
    }

    jack_status_t status {};
    // JackNoStartServer makes the open fail when no server is running, instead of launching one.
    jack_client_t* client = jack_client_open ("orvenq_probe", JackNoStartServer, &status);
    if (client == nullptr)
    {
        std::fprintf (stderr, "orvenq_jack_probe: no JACK server (status 0x%x)\n", (unsigned) status);
        return 1;
    }

    probe.client = client;
    probe.sampleRate = jack_get_sample_rate (client);
    // Truncated, so 1.8 s at 48000 Hz gives 86400 frames.
    probe.framesWanted = (size_t) (seconds * probe.sampleRate);
    for (auto& channel : probe.recorded)
        channel.assign (probe.framesWanted, 0.0f);

    if (probe.mode == Mode::phrase)
        probe.midiOut = jack_port_register (client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    probe.audioIn[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    probe.audioIn[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, &probe);
    // A condition of 0 asks to become master unconditionally; the call fails when the master
    // cannot be taken.
    if (probe.mode == Mode::roll && jack_set_timebase_callback (client, 0, timebase, &probe) != 0)
    {
        std::fprintf (stderr, "orvenq_jack_probe: could not become the timebase master\n");
        jack_client_close (client);
        return 1;
    }

    const std::string self = jack_get_client_name (client);
    // The && chain stops at the first failure. Activation has to come first because ports can only
    // be connected once the client is active.
    bool connected = jack_activate (client) == 0
                     && (probe.midiOut == nullptr || connectWhenPresent (client, self + ":midi_out", target + ":in"))
                     && connectWhenPresent (client, sources[0], self + ":in_1")
                     && connectWhenPresent (client, sources[1], self + ":in_2");
    if (connected)
    {
        if (probe.mode == Mode::roll)
        {
            jack_transport_locate (client, 0);
            jack_transport_start (client);
        }
        // Setting started only after the connections means the recording does not begin before the
        // signal is routed. In roll mode, process also waits for the transport to report Rolling.
        probe.started = true;
        // This allows ten seconds beyond the recording length before giving up.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds + 10.0);
        while (! probe.finished.load() && std::chrono::steady_clock::now() < patience)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        if (probe.mode == Mode::roll)
            jack_transport_stop (client);
    }
    // Closing the client stops the callbacks, so the buffers are not written to while they are
    // analysed below.
    jack_client_close (client);

    // A failed connection or a timeout both leave finished false.
    if (! probe.finished.load())
    {
        std::fprintf (stderr, "orvenq_jack_probe: the recording did not complete\n");
        return 1;
    }

    // The loop starts at 1 so that each difference has a previous sample to compare with.
    double sumSquares = 0.0, sumDifferences = 0.0, peak = 0.0;
    for (const auto& channel : probe.recorded)
        for (size_t i = 1; i < channel.size(); ++i)
        {
            sumSquares += (double) channel[i] * channel[i];
            sumDifferences += std::pow ((double) channel[i] - channel[i - 1], 2.0);
            peak = std::max (peak, (double) std::abs (channel[i]));
        }

    const double rms = std::sqrt (sumSquares / (2.0 * (double) probe.framesWanted));
    // A sine's difference RMS is about 2πf/fs times its RMS: 110 Hz at 48000 Hz gives roughly
    // 0.0144. Silence gives 0.
    const double roughness = sumSquares > 0.0 ? std::sqrt (sumDifferences / sumSquares) : 0.0;
    const auto onsets = findOnsets (probe.recorded, probe.sampleRate);
    std::string starts;
    for (const auto onset : onsets)
        starts += (starts.empty() ? "" : ",") + std::to_string (std::lround ((double) onset / probe.sampleRate * 1000.0));
    // When there are no onsets, "-" is printed so the line keeps a fixed number of fields.
    std::printf ("rms %.6f peak %.6f roughness %.4f onsets %zu starts %s\n", rms, peak, roughness, onsets.size(),
                 starts.empty() ? "-" : starts.c_str());
    return 0;
}
