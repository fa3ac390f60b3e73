/*
 * Multiplies ARGB pixels by a colour and an opacity in integer arithmetic. With SSE2 the main loop
 * takes blocks of four and the scalar loop the zero to three left over; without it the scalar loop
 * does everything. Both use the same rounding, so a pixel's result does not depend on where it
 * lies in the run.
 */
#include "engine/render/TintPixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// v * f / 255 for channel values and factors 0..255, exact; stays within 16 bits.
inline uint32_t scale255(uint32_t v, uint32_t f) {
    // The correction turns a shift by 8 into a division by 255: 200 * 128 = 25600, and (25600 + 1
    // + 100) >> 8 = 100. The largest sum, from 255 * 255, is 65280.
    const uint32_t x = v * f;
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t tintOne(uint32_t p, const Color4B& c) {
    const uint32_t alpha = scale255(p >> 24, c.a);
    if (alpha == 0) return 0;
    return alpha << 24 | scale255((p >> 16) & 0xff, c.r) << 16 | scale255((p >> 8) & 0xff, c.g) << 8 |
           scale255(p & 0xff, c.b);
}

}  // namespace

void tintPixels(const uint32_t* from, uint32_t* to, int count, const Color4B& color) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane (the product fits: 255 * 255).
    const __m128i factors = _mm_setr_epi16(short(color.b), short(color.g), short(color.r), short(color.a),
                                           short(color.b), short(color.g), short(color.r), short(color.a));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    auto scale = [&](__m128i lanes) {
        const __m128i x = _mm_mullo_epi16(lanes, factors);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i lo = scale(_mm_unpacklo_epi8(p, zero));
        const __m128i hi = scale(_mm_unpackhi_epi8(p, zero));
        const __m128i tinted = _mm_packus_epi16(lo, hi);
        // A pixel whose alpha rounded down to 0 gets an all-ones mask, so the andnot clears its
        // colour too, as tintOne does.
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(tinted, alphaMask), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_andnot_si128(clear, tinted));
    }
#endif
    for (; i < count; ++i) to[i] = tintOne(from[i], color);
}

}  // namespace eng
