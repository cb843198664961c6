#include "fuzz/FuzzFailure.h"
#include "fuzz/StateInvariants.h"
#include "plugin/KarvoAudioProcessor.h"

// libFuzzer target: arbitrary bytes as host state, restored into one
// processor that is put back to the same baseline after every input.

namespace
{
    StateInvariants& rules()
    {
        static KarvoAudioProcessor processor;
        static StateInvariants invariants = [] {
            StateInvariants made (processor, 1);
            FuzzFailure::abortIf (made.checkRoundTrip(), "the baseline state");
            return made;
        }();
        return invariants;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    auto& invariants = rules();
    FuzzFailure::abortIf (invariants.check (data, size), "the state restore");
    invariants.resetToBaseline();
    return 0;
}
