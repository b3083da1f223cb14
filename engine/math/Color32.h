#pragma once
// Color32: RGBA with one byte per channel (pixels, packed vertex colours).

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace Engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Channels clamped to 0..1 and rounded to the nearest byte.
    constexpr explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr operator Color() const { return ToColor(); }

    // r in the lowest byte: the byte order R, G, B, A in memory on little-endian machines.
    constexpr uint32_t ToRGBA() const {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
    static constexpr Color32 FromRGBA(uint32_t v) {
        return {uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF), uint8_t((v >> 16) & 0xFF), uint8_t(v >> 24)};
    }

    static constexpr Color32 Lerp(Color32 x, Color32 y, float t) {
        t = Mathf::Clamp01(t);
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

    constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

private:
    static constexpr uint8_t ToByte(float v) {
        float c = Mathf::Clamp01(v) * 255.0f + 0.5f;
        return static_cast<uint8_t>(c);
    }
    static constexpr uint8_t Mix(uint8_t p, uint8_t q, float t) {
        return static_cast<uint8_t>(p + (float(q) - float(p)) * t + 0.5f);
    }
};

}  // namespace Engine
