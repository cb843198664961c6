#pragma once

// The instruction sets the engine's sample loop is compiled for. Every x86-64
// processor runs the baseline (SSE2); GCC and Clang builds for x86 also carry
// the same loop compiled for AVX2, whose three-operand instructions spare most
// of the register copies, and the engine picks it at run time where the
// processor has it, so the plug-in still loads on any x86-64 machine. Neither
// path fuses multiplies and adds (the build forbids it), and both run the same
// operations in the same order, so they render the same bits.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    #define ORVENQ_HAS_AVX2_PATH 1
#else
    #define ORVENQ_HAS_AVX2_PATH 0
#endif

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
