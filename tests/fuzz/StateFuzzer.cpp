#include "fuzz/StateInvariants.h"
#include "plugin/KarvoAudioProcessor.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer target: arbitrary bytes as host state. One processor lives for
// the whole run, so each input starts from whatever the previous ones left.

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static KarvoAudioProcessor processor;

    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    const auto failure = StateInvariants::check (processor, data, size);
    if (failure.isNotEmpty())
    {
        std::fprintf (stderr, "state restore broke a rule: %s\n", failure.toRawUTF8());
        std::abort();
    }

    return 0;
}
