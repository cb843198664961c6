#pragma once

#include "dsp/Float4.h"

// Two Float4 side by side as one AVX vector, for the AVX2 code path only (see
// engine/CodePath.h): every function here is compiled for AVX2, so it may
// only run where the processor has it, from code compiled for AVX2 itself.
// The ladder takes two independent tanh of four lanes as one of eight, which
// costs what one of four costs. Each lane rounds exactly as in Float4.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    #define ORVENQ_AVX2_PATH 1
#else
    #define ORVENQ_AVX2_PATH 0
#endif

#if ORVENQ_AVX2_PATH
#include <immintrin.h>

#define ORVENQ_AVX2 __attribute__ ((target ("avx2")))

// For a template that works on Float4 or Float8: inlined into its caller even
// without optimisation, so that its Float8 form only ever runs inside a
// function compiled for AVX2 (a Float8 passed between code compiled with and
// without AVX would not even be passed the same way).
#define ORVENQ_INLINE_INTO_CALLER __attribute__ ((always_inline))

struct Float8
{
    __m256 v;

    ORVENQ_AVX2 Float8 (__m256 x) noexcept : v (x) {}
    ORVENQ_AVX2 explicit Float8 (float x) noexcept : v (_mm256_set1_ps (x)) {}
    ORVENQ_AVX2 Float8 (Float4 low, Float4 high) noexcept
        : v (_mm256_insertf128_ps (_mm256_castps128_ps256 (low.v), high.v, 1)) {}

    ORVENQ_AVX2 Float4 low() const noexcept { return _mm256_castps256_ps128 (v); }
    ORVENQ_AVX2 Float4 high() const noexcept { return _mm256_extractf128_ps (v, 1); }

    ORVENQ_AVX2 friend Float8 operator+ (Float8 a, Float8 b) noexcept { return _mm256_add_ps (a.v, b.v); }
    ORVENQ_AVX2 friend Float8 operator- (Float8 a, Float8 b) noexcept { return _mm256_sub_ps (a.v, b.v); }
    ORVENQ_AVX2 friend Float8 operator* (Float8 a, Float8 b) noexcept { return _mm256_mul_ps (a.v, b.v); }
    ORVENQ_AVX2 friend Float8 operator/ (Float8 a, Float8 b) noexcept { return _mm256_div_ps (a.v, b.v); }

    /** The lanes of std::min (a, b) and std::max (a, b), as Float4's. */
    ORVENQ_AVX2 friend Float8 min (Float8 a, Float8 b) noexcept { return _mm256_min_ps (b.v, a.v); }
    ORVENQ_AVX2 friend Float8 max (Float8 a, Float8 b) noexcept { return _mm256_max_ps (b.v, a.v); }
};
#else
#define ORVENQ_INLINE_INTO_CALLER
#endif
