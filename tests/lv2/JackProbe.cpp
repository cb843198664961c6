// A JACK client that plays a short bass phrase into another client's MIDI
// input, records that client's stereo output for the same time, and prints
// what the LV2 host test checks: the level, and how rough the waveform is
// (the RMS of the sample-to-sample difference over the RMS, small for a sine,
// large for a saw or square).
// Usage: orvenq_jack_probe CLIENT   (the server comes from JACK_DEFAULT_SERVER)

#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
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
    constexpr double recordSeconds = 1.8;

    struct Probe
    {
        jack_port_t* midiOut = nullptr;
        jack_port_t* audioIn[2] {};
        std::vector<float> recorded[2];
        size_t framesDone = 0, framesWanted = 0;
        double sampleRate = 48000.0;
        std::atomic<bool> started { false }, finished { false };
    };

    int process (jack_nframes_t frames, void* arg)
    {
        auto& probe = *static_cast<Probe*> (arg);
        void* midi = jack_port_get_buffer (probe.midiOut, frames);
        jack_midi_clear_buffer (midi);
        if (! probe.started.load() || probe.finished.load())
            return 0;

        for (const auto& event : phrase)
        {
            const auto frame = (size_t) std::llround (event.seconds * probe.sampleRate);
            if (frame >= probe.framesDone && frame < probe.framesDone + frames)
            {
                const unsigned char bytes[] { event.status, event.note, event.velocity };
                jack_midi_event_write (midi, (jack_nframes_t) (frame - probe.framesDone), bytes, 3);
            }
        }

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (probe.audioIn[channel], frames));
            for (jack_nframes_t i = 0; i < frames && probe.framesDone + i < probe.framesWanted; ++i)
                probe.recorded[channel][probe.framesDone + i] = in[i];
        }

        probe.framesDone += frames;
        if (probe.framesDone >= probe.framesWanted)
            probe.finished = true;
        return 0;
    }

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
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: orvenq_jack_probe CLIENT\n");
        return 2;
    }
    const std::string target = argv[1];

    jack_status_t status {};
    jack_client_t* client = jack_client_open ("orvenq_probe", JackNoStartServer, &status);
    if (client == nullptr)
    {
        std::fprintf (stderr, "orvenq_jack_probe: no JACK server (status 0x%x)\n", (unsigned) status);
        return 1;
    }

    Probe probe;
    probe.sampleRate = jack_get_sample_rate (client);
    probe.framesWanted = (size_t) (recordSeconds * probe.sampleRate);
    for (auto& channel : probe.recorded)
        channel.assign (probe.framesWanted, 0.0f);

    probe.midiOut = jack_port_register (client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    probe.audioIn[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    probe.audioIn[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, &probe);

    const std::string self = jack_get_client_name (client);
    const bool connected = jack_activate (client) == 0
                           && connectWhenPresent (client, self + ":midi_out", target + ":in")
                           && connectWhenPresent (client, target + ":audio_out_1", self + ":in_1")
                           && connectWhenPresent (client, target + ":audio_out_2", self + ":in_2");
    if (connected)
    {
        probe.started = true;
        for (int waited = 0; ! probe.finished.load() && waited < 1000; ++waited)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    jack_client_close (client);

    if (! probe.finished.load())
    {
        std::fprintf (stderr, "orvenq_jack_probe: the recording did not complete\n");
        return 1;
    }

    double sumSquares = 0.0, sumDifferences = 0.0, peak = 0.0;
    for (const auto& channel : probe.recorded)
        for (size_t i = 1; i < channel.size(); ++i)
        {
            sumSquares += (double) channel[i] * channel[i];
            sumDifferences += std::pow ((double) channel[i] - channel[i - 1], 2.0);
            peak = std::max (peak, (double) std::abs (channel[i]));
        }

    const double rms = std::sqrt (sumSquares / (2.0 * (double) probe.framesWanted));
    const double roughness = sumSquares > 0.0 ? std::sqrt (sumDifferences / sumSquares) : 0.0;
    std::printf ("rms %.6f peak %.6f roughness %.4f\n", rms, peak, roughness);
    return 0;
}
