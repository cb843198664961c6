#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point libFuzzer calls, which every target defines.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

// How a fuzz target reports a broken rule: libFuzzer keeps the input that
// made a target abort.
namespace FuzzFailure
{
    inline void abortIf (const juce::String& failure, const char* what)
    {
        if (failure.isEmpty())
            return;

        std::fprintf (stderr, "%s broke a rule: %s\n", what, failure.toRawUTF8());
        std::abort();
    }
}
