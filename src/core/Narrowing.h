// Clamp16 and Wrap16: the two ways a wide value becomes one of the 16-bit
// coordinates, sizes and message words of the toolkit's interface.
#ifndef CORVEX_CORE_NARROWING_H
#define CORVEX_CORE_NARROWING_H

#include <cstdint>

// The value held to -32768..32767: a position or extent past the 16-bit
// range stops at its edge instead of coming back from the other side.
constexpr std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}

// The low 16 bits, as a Windows 3.x word carries them: for values the
// platform gave in 16 bits and handed back wider (message parameters, window
// rectangles), where wrapping is what the platform itself does.
constexpr std::int16_t Wrap16(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

#endif
