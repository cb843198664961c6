#pragma once

#include <array>
#include <atomic>

// Values the audio thread publishes for the editor's meters and displays.
// Lock-free: the editor polls them on timers and never blocks the callback.
// A test can stand in for the audio thread by storing values here itself.
struct PublishedValues
{
    std::atomic<float> inputLevelDb { -100.0f };
    std::atomic<float> outputLevelDb { -100.0f };
    std::atomic<float> gainReductionDb { 0.0f };

    std::atomic<float> osc1Activity { 0.0f };
    std::atomic<float> osc2Activity { 0.0f };
    std::atomic<float> subActivity { 0.0f };
    std::atomic<float> outputActivity { 0.0f };

    std::array<std::atomic<float>, 2> lfoPhase { 0.0f, 0.0f };
    std::array<std::atomic<float>, 2> envLevel { 0.0f, 0.0f };
    std::array<std::atomic<int>, 2> envStage { 0, 0 };
    std::array<std::atomic<float>, 4> modSourceValues { 0.0f, 0.0f, 0.0f, 0.0f };

    // The sequencer's position for the step display: the step playing (0..63, -1 before the first)
    // and whether the pattern runs.
    std::atomic<int> currentStep { -1 };
    std::atomic<bool> isRunning { false };
};
