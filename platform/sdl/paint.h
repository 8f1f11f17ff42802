// What the painter's files share: the look's colours and the arithmetic on colours.
#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/node.h"

namespace plat::sdl::paint {

constexpr Color rgb(unsigned hex, float a = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, a};
}

inline constexpr Color kBackground = rgb(0xF3F6FA);
inline constexpr Color kText = rgb(0x1F2630);
inline constexpr Color kOutline = rgb(0x9AA8B8);
inline constexpr Color kAccent = rgb(0x2F6FDE);
inline constexpr Color kDark = rgb(0x333B46);
inline constexpr Color kTrack = rgb(0xE3E8EF);
inline constexpr Color kWhite = rgb(0xFFFFFF);
inline constexpr Color kPlaceholder = rgb(0xE9EDF2);

// Channels stay unclamped in the model; only what reaches the screen is held to 0..1.
inline Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

inline Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

inline Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

inline Uint32 rgb_of(Color c) { return Uint32(channel(c.r)) << 16 | Uint32(channel(c.g)) << 8 | channel(c.b); }

// The marks the painter draws itself.
enum Glyph { kCheck, kChevron, kCross, kExternal };

}  // namespace plat::sdl::paint
