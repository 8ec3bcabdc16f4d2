#include "frontend/display/blend.h"

#include <cstring>

namespace quelix {

void BlendRowUniformReference(uint16_t* dst, const uint16_t* src, int count, int t, bool useKey,
                              uint16_t key) {
    for (int i = 0; i < count; ++i) {
        if (useKey && src[i] == key)
            continue;
        dst[i] = BlendPixel565(src[i], dst[i], t);
    }
}

void BlendRowMaskReference(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count, bool useKey,
                           uint16_t key) {
    for (int i = 0; i < count; ++i) {
        if (useKey && src[i] == key)
            continue;
        dst[i] = BlendPixel565(src[i], dst[i], alpha[i]);
    }
}

#if defined(__GNUC__)

namespace {

// Eight pixels at a time (one SSE2 register) in 16-bit lanes: every channel difference times an opacity up to
// 256 fits in a signed 16-bit lane (63 * 256 = 16128), so the whole formula runs without widening.
typedef int16_t Lanes __attribute__((vector_size(16)));
typedef uint16_t ULanes __attribute__((vector_size(16)));
typedef uint8_t Bytes __attribute__((vector_size(8)));
constexpr int kLanes = 8;

inline ULanes Load(const uint16_t* p) {
    ULanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(uint16_t* p, ULanes v) {
    std::memcpy(p, &v, sizeof v);
}

inline ULanes Blend(ULanes s, ULanes d, Lanes t) {
    Lanes sr = (Lanes)(s >> 11), sg = (Lanes)((s >> 5) & 63), sb = (Lanes)(s & 31);
    Lanes dr = (Lanes)(d >> 11), dg = (Lanes)((d >> 5) & 63), db = (Lanes)(d & 31);
    Lanes r = dr + (((sr - dr) * t) >> 8);
    Lanes g = dg + (((sg - dg) * t) >> 8);
    Lanes b = db + (((sb - db) * t) >> 8);
    return ((ULanes)r << 11) | ((ULanes)g << 5) | (ULanes)b;
}

inline ULanes KeepKeyed(ULanes blended, ULanes s, ULanes d, ULanes key) {
    ULanes keyed = (ULanes)(s == key); // all ones where the source is the key
    return (blended & ~keyed) | (d & keyed);
}

} // namespace

void BlendRowUniform(uint16_t* dst, const uint16_t* src, int count, int t, bool useKey, uint16_t key) {
    const Lanes tv = (Lanes){} + static_cast<int16_t>(t);
    const ULanes keyv = (ULanes){} + key;
    int i = 0;
    if (useKey) {
        for (; i + kLanes <= count; i += kLanes) {
            ULanes s = Load(src + i), d = Load(dst + i);
            Store(dst + i, KeepKeyed(Blend(s, d, tv), s, d, keyv));
        }
    } else {
        for (; i + kLanes <= count; i += kLanes)
            Store(dst + i, Blend(Load(src + i), Load(dst + i), tv));
    }
    BlendRowUniformReference(dst + i, src + i, count - i, t, useKey, key);
}

void BlendRowMask(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count, bool useKey,
                  uint16_t key) {
    const ULanes keyv = (ULanes){} + key;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        Bytes a;
        std::memcpy(&a, alpha + i, sizeof a);
        Lanes tv = __builtin_convertvector(a, Lanes);
        ULanes s = Load(src + i), d = Load(dst + i);
        ULanes blended = Blend(s, d, tv);
        Store(dst + i, useKey ? KeepKeyed(blended, s, d, keyv) : blended);
    }
    BlendRowMaskReference(dst + i, src + i, alpha + i, count - i, useKey, key);
}

void CopyRowKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    const ULanes keyv = (ULanes){} + key;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        ULanes s = Load(src + i), d = Load(dst + i);
        ULanes keyed = (ULanes)(s == keyv);
        Store(dst + i, (s & ~keyed) | (d & keyed));
    }
    for (; i < count; ++i)
        if (src[i] != key)
            dst[i] = src[i];
}

#else

void CopyRowKeyed(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
    for (int i = 0; i < count; ++i)
        if (src[i] != key)
            dst[i] = src[i];
}

void BlendRowUniform(uint16_t* dst, const uint16_t* src, int count, int t, bool useKey, uint16_t key) {
    BlendRowUniformReference(dst, src, count, t, useKey, key);
}

void BlendRowMask(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count, bool useKey,
                  uint16_t key) {
    BlendRowMaskReference(dst, src, alpha, count, useKey, key);
}

#endif

} // namespace quelix
