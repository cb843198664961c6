#pragma once

#include <cstdint>
#include <cstring>

#ifndef ORVENQ_FLOAT4_SSE2
    #if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
        #define ORVENQ_FLOAT4_SSE2 1
    #else
        #define ORVENQ_FLOAT4_SSE2 0
    #endif
#endif

#if ORVENQ_FLOAT4_SSE2
    #include <emmintrin.h>
#endif

// Four single-precision lanes computed side by side: the voice's four ladder
// channels run as one vector. Every operation rounds each lane exactly as the
// scalar operation does, so a lane gives bit for bit what scalar code gives.
// x86-64 always has SSE2, the baseline the release targets; any other
// architecture gets the plain four-element loop, which the compiler may still
// vectorise. A comparison yields a mask lane of all one bits or all zero bits.
struct Float4
{
#if ORVENQ_FLOAT4_SSE2
    __m128 v;

    Float4() noexcept : v (_mm_setzero_ps()) {}
    Float4 (__m128 x) noexcept : v (x) {}
    explicit Float4 (float x) noexcept : v (_mm_set1_ps (x)) {}
    Float4 (float a, float b, float c, float d) noexcept : v (_mm_setr_ps (a, b, c, d)) {}

    template <int index>
    float get() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, index)); }

    void store (float* lanes) const noexcept { _mm_storeu_ps (lanes, v); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return _mm_add_ps (a.v, b.v); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return _mm_sub_ps (a.v, b.v); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return _mm_mul_ps (a.v, b.v); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return _mm_div_ps (a.v, b.v); }

    /** The lanes of std::min (a, b) and std::max (a, b), NaNs and signed zeros included. */
    friend Float4 min (Float4 a, Float4 b) noexcept { return _mm_min_ps (b.v, a.v); }
    friend Float4 max (Float4 a, Float4 b) noexcept { return _mm_max_ps (b.v, a.v); }

    friend Float4 lessThan (Float4 a, Float4 b) noexcept { return _mm_cmplt_ps (a.v, b.v); }
    friend Float4 equal (Float4 a, Float4 b) noexcept { return _mm_cmpeq_ps (a.v, b.v); }

    friend Float4 operator& (Float4 a, Float4 b) noexcept { return _mm_and_ps (a.v, b.v); }
    friend Float4 operator| (Float4 a, Float4 b) noexcept { return _mm_or_ps (a.v, b.v); }
    friend Float4 operator^ (Float4 a, Float4 b) noexcept { return _mm_xor_ps (a.v, b.v); }
    /** ~mask & x */
    friend Float4 andNot (Float4 mask, Float4 x) noexcept { return _mm_andnot_ps (mask.v, x.v); }

    /** Whether every lane of the mask is set. */
    friend bool all (Float4 mask) noexcept { return _mm_movemask_ps (mask.v) == 0xf; }
    /** Whether any lane of the mask is set. */
    friend bool any (Float4 mask) noexcept { return _mm_movemask_ps (mask.v) != 0; }

    static Float4 fromBits (std::uint32_t bits) noexcept { return _mm_castsi128_ps (_mm_set1_epi32 ((int) bits)); }

    /** Whether lane index of this mask is set. */
    template <int index>
    bool laneIsSet() const noexcept { return (_mm_movemask_ps (v) & (1 << index)) != 0; }

    /** a0, b0, a1, b1 and a2, b2, a3, b3 */
    friend Float4 interleaveLow (Float4 a, Float4 b) noexcept { return _mm_unpacklo_ps (a.v, b.v); }
    friend Float4 interleaveHigh (Float4 a, Float4 b) noexcept { return _mm_unpackhi_ps (a.v, b.v); }
    /** a0, a1, b0, b1 */
    friend Float4 lowHalves (Float4 a, Float4 b) noexcept { return _mm_movelh_ps (a.v, b.v); }
    /** a[index], a[index], b[index], b[index] */
    template <int index>
    static Float4 pairOfLanes (Float4 a, Float4 b) noexcept
    {
        return _mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (index, index, index, index));
    }
#else
    float v[4];

    Float4() noexcept : v { 0.0f, 0.0f, 0.0f, 0.0f } {}
    explicit Float4 (float x) noexcept : v { x, x, x, x } {}
    Float4 (float a, float b, float c, float d) noexcept : v { a, b, c, d } {}

    template <int index>
    float get() const noexcept { return v[index]; }

    void store (float* lanes) const noexcept { std::memcpy (lanes, v, sizeof (v)); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x + y; }); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x - y; }); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x * y; }); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x / y; }); }

    friend Float4 min (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return y < x ? y : x; }); }
    friend Float4 max (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x < y ? y : x; }); }

    friend Float4 lessThan (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return mask (x < y); }); }
    friend Float4 equal (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return mask (x == y); }); }

    friend Float4 operator& (Float4 a, Float4 b) noexcept { return bitwise (a, b, [] (std::uint32_t x, std::uint32_t y) { return x & y; }); }
    friend Float4 operator| (Float4 a, Float4 b) noexcept { return bitwise (a, b, [] (std::uint32_t x, std::uint32_t y) { return x | y; }); }
    friend Float4 operator^ (Float4 a, Float4 b) noexcept { return bitwise (a, b, [] (std::uint32_t x, std::uint32_t y) { return x ^ y; }); }
    friend Float4 andNot (Float4 m, Float4 x) noexcept { return bitwise (m, x, [] (std::uint32_t a, std::uint32_t b) { return ~a & b; }); }

    friend bool all (Float4 m) noexcept
    {
        for (float lane : m.v)
            if (bits (lane) == 0)
                return false;
        return true;
    }

    friend bool any (Float4 m) noexcept
    {
        for (float lane : m.v)
            if (bits (lane) != 0)
                return true;
        return false;
    }

    static Float4 fromBits (std::uint32_t pattern) noexcept
    {
        const auto lane = fromBitsScalar (pattern);
        return Float4 (lane);
    }

    template <int index>
    bool laneIsSet() const noexcept { return bits (v[index]) != 0; }

    friend Float4 interleaveLow (Float4 a, Float4 b) noexcept { return { a.v[0], b.v[0], a.v[1], b.v[1] }; }
    friend Float4 interleaveHigh (Float4 a, Float4 b) noexcept { return { a.v[2], b.v[2], a.v[3], b.v[3] }; }
    friend Float4 lowHalves (Float4 a, Float4 b) noexcept { return { a.v[0], a.v[1], b.v[0], b.v[1] }; }

    template <int index>
    static Float4 pairOfLanes (Float4 a, Float4 b) noexcept { return { a.v[index], a.v[index], b.v[index], b.v[index] }; }

private:
    template <typename Op>
    static Float4 map (Float4 a, Float4 b, Op op) noexcept
    {
        return { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) };
    }

    template <typename Op>
    static Float4 bitwise (Float4 a, Float4 b, Op op) noexcept
    {
        return map (a, b, [op] (float x, float y) { return fromBitsScalar (op (bits (x), bits (y))); });
    }

    static std::uint32_t bits (float x) noexcept
    {
        std::uint32_t result;
        std::memcpy (&result, &x, sizeof (result));
        return result;
    }

    static float fromBitsScalar (std::uint32_t pattern) noexcept
    {
        float result;
        std::memcpy (&result, &pattern, sizeof (result));
        return result;
    }

    static float mask (bool condition) noexcept { return fromBitsScalar (condition ? 0xffffffffu : 0u); }
#endif

    /** Lanes of the mask take a, the others b. */
    friend Float4 select (Float4 mask, Float4 a, Float4 b) noexcept { return (mask & a) | andNot (mask, b); }

    friend Float4 abs (Float4 x) noexcept { return x & fromBits (0x7fffffffu); }

    /** The lanes of std::clamp (x, lo, hi). */
    friend Float4 clamp (Float4 x, Float4 lo, Float4 hi) noexcept { return min (max (x, lo), hi); }
};
