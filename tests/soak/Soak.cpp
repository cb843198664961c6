/*
 * Renders a processor for a set number of audio minutes as a host would, split into stretches at
 * one sample rate each. run loops over stretches; renderStretch reprepares the processor and the
 * OutputChecker at the new rate, then calls renderBlock until the stretch's audio time is reached.
 * Each block gets random automation, a random size and a counted allocation scope around
 * processBlock, and its output goes to the checker. After every stretch resident memory is
 * sampled, and the first sample becomes the baseline for the leak check. Faults from all three
 * checks go through report, and run's pass decision sums them.
 */
#include "soak/Soak.h"

#include "params/ParamIds.h"
#include "unit/support/AllocationCounter.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

namespace
{
    // Held so that the sequencer keeps playing on its own clock.
    const juce::StringArray heldParameters { ParamId::seqRun, ParamId::seqSync };

    // How many faults are described; all are counted.
    constexpr juce::int64 faultsShown = 20;

    // Growth of resident memory after the first stretch that counts as a leak:
    // an hour has well over a hundred thousand blocks, so a leak of twenty
    // bytes a block shows, while the allocator's own bookkeeping moves far less.
    constexpr std::size_t allowedMemoryGrowth = 2u << 20;

    /** The process's resident memory in bytes (Linux). */
    std::size_t residentMemory()
    {
        // The second field of statm is the resident size in pages; if the file cannot be read the
        // extraction fails and resident stays 0.
        std::ifstream statm ("/proc/self/statm");
        std::size_t pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * (std::size_t) sysconf (_SC_PAGESIZE);
    }

    // Divides by 2^20 and keeps one decimal, so allowedMemoryGrowth (2 << 20 = 2097152 bytes)
    // prints as "2.0 MB".
    juce::String megabytes (std::size_t bytes)
    {
        return juce::String ((double) bytes / (1 << 20), 1) + " MB";
    }

    void setPlain (KarvoAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.getParameterState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

// processor is declared before automation, so it is already constructed when automation collects
// its parameters here.
Soak::Soak (const Options& optionsToUse)
    : options (optionsToUse),
      random (optionsToUse.seed),
      automation (processor, heldParameters)
{
    // The two held parameters are set once, before any block; automation never moves them
    // afterwards.
    setPlain (processor, ParamId::seqSync, 0.0f);
    setPlain (processor, ParamId::seqRun, 1.0f);
    // Reserved here, outside any counted scope; the buffer is cleared each block and stays empty.
    midi.ensureSize (256);
}

bool Soak::run()
{
    startTime = juce::Time::getMillisecondCounterHiRes();
    std::cout << "soak: " << options.minutes << " min of audio, seed " << options.seed << "\n";

    // The highest rate first: the memory it takes is the baseline.
    auto sampleRate = 192000.0;
    const auto totalSeconds = options.minutes * 60.0;

    // The last stretch is cut to the audio time left: 10 minutes at 3 per rate gives stretches of
    // 3, 3, 3 and 1. Blocks are whole, so audioSeconds can end slightly past the total.
    while (audioSeconds < totalSeconds)
    {
        renderStretch (sampleRate, std::min (options.minutesPerSampleRate * 60.0, totalSeconds - audioSeconds));
        largestMemory = std::max (largestMemory, residentMemory());
        // Only the first stretch sets the baseline; largestMemory never falls below it, so the
        // unsigned subtraction below cannot wrap.
        if (baselineMemory == 0)
            baselineMemory = largestMemory;
        printStretch (sampleRate);
        // The next rate is drawn only after the line for this one is printed, and it may equal the
        // current rate.
        sampleRate = nextSampleRate();
    }

    const auto growth = largestMemory - baselineMemory;
    if (growth > allowedMemoryGrowth)
        report ("resident memory grew by " + megabytes (growth) + " after the first stretch");

    const auto& figures = checker.getFigures();
    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - startTime) / 1000.0;
    // The fault total adds the checker's faults, the allocating blocks and one more when memory
    // grew past the allowance.
    std::cout << "audio " << juce::String (audioSeconds / 60.0, 1) << " min in " << juce::String (wallSeconds, 1)
              << " s (" << juce::roundToInt (audioSeconds / wallSeconds) << "x real time)\n"
              << "blocks " << figures.blocks << ", samples " << figures.samples
              << ", parameter changes " << parameterChanges << "\n"
              << "largest sample " << juce::String (juce::Decibels::gainToDecibels (figures.largestPeak), 2) << " dBFS, "
              << figures.transientOvers << " transients over threshold + " << OutputChecker::overMarginDb
              << " dB, longest " << juce::String (figures.longestOverMs, 2) << " ms (limit "
              << OutputChecker::longestAllowedOverMs << " ms)\n"
              << "blocks that allocated " << allocatingBlocks << "\n"
              << "resident memory " << megabytes (baselineMemory) << " after the first stretch, largest "
              << megabytes (largestMemory) << " (growth " << megabytes (growth) << ")\n"
              << "faults " << figures.faults + allocatingBlocks + (growth > allowedMemoryGrowth ? 1 : 0) << "\n";

    const bool passed = figures.faults == 0 && allocatingBlocks == 0 && growth <= allowedMemoryGrowth;
    std::cout << (passed ? "soak passed" : "soak FAILED") << "\n";
    return passed;
}

// Same order as a host reconfiguring: release, set two outputs and no inputs at the new rate,
// prepare. The checker is prepared last because prepareToPlay opens the limiter's gain again.
void Soak::renderStretch (double sampleRate, double seconds)
{
    currentSampleRate = sampleRate;
    processor.releaseResources();
    processor.setPlayConfigDetails (0, 2, sampleRate, maxBlockSize);
    processor.prepareToPlay (sampleRate, maxBlockSize);
    checker.prepare (sampleRate);

    const auto end = audioSeconds + seconds;
    while (audioSeconds < end)
        renderBlock();
}

void Soak::renderBlock()
{
    // Up to three parameters move before each block, so every block can run on new values.
    parameterChanges += automation.step (random, 3);

    // Route slots take effect on a bulk change, as when a preset loads.
    if (secondsSinceRouteSync > 2.0)
    {
        processor.syncModRoutesFromParameters();
        // Counted in audio seconds, so syncs fall about every two seconds of audio at any sample
        // rate.
        secondsSinceRouteSync = 0.0;
    }

    const int numSamples = nextBlockSize();
    // With avoidReallocating set, sizes up to the 2 x 8192 allocated at construction reuse that
    // memory. A size of 0 is allowed.
    buffer.setSize (2, numSamples, false, false, true);
    midi.clear();
    // Read before processBlock, so it matches the parameter values this block renders with.
    const auto threshold = limiterThreshold();

    AllocationCounter::Scope allocations;
    processor.processBlock (buffer, midi);
    // Read straight after processBlock, so allocations made by the checker or by report below are
    // not counted as the block's.
    if (allocations.allocations() != 0)
    {
        ++allocatingBlocks;
        report ("a block of " + juce::String (numSamples) + " samples allocated");
    }

    if (const auto fault = checker.check (buffer, threshold); fault.isNotEmpty())
        report (fault);

    // A zero-size block adds no time; 4410 samples at 44100 Hz add 0.1 s.
    const auto seconds = numSamples / currentSampleRate;
    audioSeconds += seconds;
    secondsSinceRouteSync += seconds;
}

// 5% empty blocks, 25% of 1 to 64 samples, 30% a power of two from 32 to 8192 (shift 0 to 8), and
// 40% any size from 1 to maxBlockSize.
int Soak::nextBlockSize()
{
    const auto draw = random.nextFloat();
    if (draw < 0.05f)
        return 0;
    if (draw < 0.3f)
        return 1 + random.nextInt (64);
    if (draw < 0.6f)
        return 32 << random.nextInt (9); // 32 to 8192
    return 1 + random.nextInt (maxBlockSize);
}

double Soak::nextSampleRate()
{
    static constexpr double common[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

    // Three in four stretches use one of the eight common rates; the rest use any whole rate from
    // 22050 to 192000 Hz inclusive.
    if (random.nextFloat() < 0.75f)
        return common[random.nextInt ((int) std::size (common))];
    return 22050.0 + random.nextInt (192000 - 22050 + 1);
}

// While any route targets the threshold, the check uses 1.0, its highest value. Otherwise the
// stored dB value is converted to gain, so -6 dB gives about 0.5.
float Soak::limiterThreshold()
{
    // A route can raise the threshold anywhere up to the top of its range, 0 dB.
    if (! processor.getRoutesForTarget (ParamId::limiterThreshold).empty())
        return 1.0f;

    const auto db = processor.getParameterState().getRawParameterValue (ParamId::limiterThreshold)->load();
    return juce::Decibels::decibelsToGain (db);
}

void Soak::report (const juce::String& fault)
{
    const auto& figures = checker.getFigures();
    // Printing stops once the combined fault count passes faultsShown, but counting goes on.
    if (figures.faults + allocatingBlocks <= faultsShown)
        std::cout << "FAULT at " << juce::String (audioSeconds, 3) << " s of audio, " << currentSampleRate
                  << " Hz, block " << figures.blocks << ": " << fault << "\n";
}

// Prints one line per stretch; the blocks, peak, longest over and faults it shows are totals since
// run began.
void Soak::printStretch (double sampleRate) const
{
    const auto& figures = checker.getFigures();
    std::cout << juce::String (audioSeconds / 60.0, 1).paddedLeft (' ', 6) << " min  "
              << juce::String (juce::roundToInt (sampleRate)).paddedLeft (' ', 6) << " Hz  blocks " << figures.blocks
              << "  largest sample " << juce::String (juce::Decibels::gainToDecibels (figures.largestPeak), 2)
              << " dBFS  longest over " << juce::String (figures.longestOverMs, 2) << " ms  memory "
              << megabytes (residentMemory()) << "  faults " << figures.faults + allocatingBlocks
              << "  (" << juce::String ((juce::Time::getMillisecondCounterHiRes() - startTime) / 1000.0, 1) << " s)"
              << std::endl;
}
