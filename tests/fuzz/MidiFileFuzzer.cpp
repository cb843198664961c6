#include "fuzz/FuzzFailure.h"
#include "fuzz/MidiFileInvariants.h"

// libFuzzer target: arbitrary bytes as the MIDI file of a render, through
// the tool's own reader. Hangs and memory are bounded by libFuzzer's
// -timeout and -rss_limit_mb.

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzFailure::abortIf (MidiFileInvariants::check (data, size), "reading a MIDI file");
    return 0;
}
