#pragma once

#include "dsp/Float8.h"

// The instruction sets the engine's sample loop is compiled for. Every x86-64
// processor runs the baseline (SSE2); GCC and Clang builds for x86 also carry
// the same loop compiled for AVX2 (ORVENQ_AVX2_PATH), whose three-operand
// instructions spare most register copies and whose wider vectors take two of
// the ladder's tanh at once, and the engine picks it at run time where the
// processor has it, so the plug-in still loads on any x86-64 machine. Neither
// path fuses multiplies and adds (the build forbids it), and each lane runs
// the same operations in the same order on both, so they render the same bits.
enum class CodePath
{
    baseline,
    avx2
};

namespace CodePaths
{
    /** Whether this build carries the path and this processor can run it. */
    bool isAvailable (CodePath path) noexcept;

    /** The fastest path available. */
    CodePath fastest() noexcept;
}
