#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantorix {

struct SpeedEntry {
    std::int32_t speed = 0;    // In the protocol's own unit.
    std::int32_t duration = 0; // In units of 50 ms.
};

struct SpeedRowText {
    const char* name;
    const char* text; // Three pairs of speed and duration.
};

inline constexpr std::size_t kSpeedRows = 5;
inline constexpr std::size_t kSpeedColumns = 3;

// The ring selects the row, the speed level less one the column.
using SpeedTable = std::array<std::array<SpeedEntry, kSpeedColumns>, kSpeedRows>;
using SpeedTableText = std::array<SpeedRowText, kSpeedRows>;

inline constexpr SpeedTableText kGenericSpeedTable = {{
    {"Focus Speed", "(3,  2), (20,  6), (63, 18)"},
    {"Ring 1 Speed", "(7,  1), (35,  1), (63,  4)"},
    {"Ring 2 Speed", "(15, 1), (60,  1), (63, 13)"},
    {"Ring 3 Speed", "(35, 1), (63,  4), (63, 40)"},
    {"Ring 4 Speed", "(3,  0), (20,  0), (40,  0)"},
}};

} // namespace vantorix
