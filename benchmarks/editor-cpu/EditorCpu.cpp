// The message thread's share of one core while the editor is open in a real
// window, for ten seconds, idle and with the pattern playing. A thread stands
// in for the host's audio thread, rendering blocks at the pace of real time so
// that the meters, lights and the step display move as they do in a DAW.
// Run it under a display (scripts/measure-editor-cpu.sh uses Xvfb).

#include "editor/ZoomableEditor.h"
#include "plugin/KarvoAudioProcessor.h"
#include "params/ParamIds.h"
#include "presets/ApplyPatch.h"
#include "state/AppFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    double threadCpuSeconds()
    {
        rusage usage {};
        getrusage (RUSAGE_THREAD, &usage);
        return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec * 1.0e-6
             + (double) usage.ru_stime.tv_sec + (double) usage.ru_stime.tv_usec * 1.0e-6;
    }

    /** Renders blocks at the pace of real time until stopped. */
    class PacedAudio
    {
    public:
        explicit PacedAudio (KarvoAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}
        ~PacedAudio() { running = false; thread.join(); }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto period = std::chrono::duration<double> (blockSize / sampleRate);
            auto next = std::chrono::steady_clock::now();

            while (running)
            {
                processor.processBlock (buffer, midi);
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
                std::this_thread::sleep_until (next);
            }
        }

        KarvoAudioProcessor& processor;
        std::atomic<bool> running { true };
        std::thread thread;
    };

    /** Runs the message loop for the given time; returns the message thread's CPU seconds. */
    double runMessageLoop (double seconds)
    {
        const double startCpu = threadCpuSeconds();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);

        while (std::chrono::steady_clock::now() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

        return threadCpuSeconds() - startCpu;
    }

    double measure (bool playing, int scalePercent, double seconds)
    {
        KarvoAudioProcessor processor;
        processor.applyPatch (processor.getFactoryPresets().front());
        setPlainValue (*processor.getParameterState().getParameter (ParamId::seqSync), 0.0f);
        setPlainValue (*processor.getParameterState().getParameter (ParamId::seqRun), playing ? 1.0f : 0.0f);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        if (auto* frame = dynamic_cast<ZoomableEditor*> (editor.get()))
            frame->setScalePercent (scalePercent);
        // In a window of its own, as a host shows it.
        juce::DocumentWindow window ("ORVEN-Q", juce::Colours::black, 0);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);

        PacedAudio audio (processor);
        runMessageLoop (1.0);   // the window comes up and settles
        const double cpu = runMessageLoop (seconds);

        window.clearContentComponent();
        return 100.0 * cpu / seconds;
    }
}

int main (int argc, char* argv[])
{
    const int scalePercent = argc > 1 ? juce::jlimit (40, 200, juce::String (argv[1]).getIntValue()) : 100;
    const double seconds = argc > 2 ? juce::jlimit (1.0, 60.0, juce::String (argv[2]).getDoubleValue()) : 10.0;

    // JUCE's X11 layer ignores the errors a window manager's absence causes
    // only in applications of its own; this program stands as one.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "orvenq_editor_cpu: no display (run it under xvfb-run)\n";
        return 2;
    }

    // A machine that has run the instrument before: no getting-started card over the editor.
    AppFolders::saveUiScalePercent (scalePercent);

    std::cout << "editor open at " << scalePercent << " % for " << seconds << " s, message thread CPU (% of one core)\n";
    std::cout << "  idle:    " << juce::String (measure (false, scalePercent, seconds), 1) << " %\n";
    std::cout << "  playing: " << juce::String (measure (true, scalePercent, seconds), 1) << " %\n";
    return 0;
}
