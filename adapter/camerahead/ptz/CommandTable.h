#pragma once

#include "adapter/camerahead/ptz/PTZBase.h"

#include <initializer_list>
#include <span>

// What the protocols' command tables and frame builders are made of.
namespace vantorix::ptz {

// One byte of a message in a table: a constant, an operand, or the sum of an operand and a constant.
using Slot = int;

inline constexpr Slot kNumber = 0x100; // The preset, tour or key.
inline constexpr Slot kColumn = 0x200;
inline constexpr Slot kSpeed = 0x300;
inline constexpr Slot kNegatedSpeed = 0x400;
inline constexpr Slot kAddress = 0x500;
inline constexpr Slot kIrisMode = 0x600;
inline constexpr Slot kRunTour = 0x700; // The reserved preset that runs the tour.
inline constexpr Slot kSetTour = 0x800; // The reserved preset that records it.

// An axis that is sent as one byte around a centre. Right and down are above it.
inline constexpr Slot kStill = 0x80;
inline constexpr Slot kPlus = kStill + kSpeed;
inline constexpr Slot kMinus = kStill + kNegatedSpeed;
inline constexpr Slot kGivenPan = kStill + kColumn;
inline constexpr Slot kGivenTilt = kStill + kNumber;

// Heads without a command for these functions take them as presets.
inline constexpr Slot kStopTourPreset = 86;
inline constexpr Slot kAutoIrisPreset = 92;
inline constexpr Slot kResetPreset = 98;

// Only three tours have reserved presets.
constexpr bool HasTourPreset(std::int32_t tour)
{
    return tour >= 1 && tour <= 3;
}

constexpr bool RunsOrSetsTour(PTZCommand code)
{
    return code == PTZCommand::RunMimicTour || code == PTZCommand::SetMimicTour;
}

class Pattern {
public:
    constexpr Pattern(std::initializer_list<Slot> slots)
    {
        for (const Slot slot : slots)
            m_slots.at(m_size++) = static_cast<std::uint16_t>(slot);
    }

    constexpr std::span<const std::uint16_t> Slots() const { return {m_slots.data(), m_size}; }
    bool operator==(const Pattern&) const = default;

private:
    std::array<std::uint16_t, 8> m_slots{};
    std::size_t m_size = 0;
};

enum class Timing {
    Instant, // Lasts one unit.
    Timed,   // Lasts as long as the speed table says.
    Endless, // Has no duration.
};

struct CommandRow {
    PTZCommand code;
    Pattern pattern;
    Timing timing = Timing::Instant;

    std::int32_t Duration(const SpeedEntry& entry) const;
};

using CommandTable = std::span<const CommandRow>;

// The eight directions, for a protocol with one byte for each axis. `move` makes its message from pan and tilt.
template <typename Move>
constexpr std::array<CommandRow, 8> DirectionRows(Move move)
{
    return {{
        {PTZCommand::MoveUp, move(kStill, kMinus), Timing::Timed},
        {PTZCommand::MoveUpRight, move(kPlus, kMinus), Timing::Timed},
        {PTZCommand::MoveRight, move(kPlus, kStill), Timing::Timed},
        {PTZCommand::MoveDownRight, move(kPlus, kPlus), Timing::Timed},
        {PTZCommand::MoveDown, move(kStill, kPlus), Timing::Timed},
        {PTZCommand::MoveDownLeft, move(kMinus, kPlus), Timing::Timed},
        {PTZCommand::MoveLeft, move(kMinus, kStill), Timing::Timed},
        {PTZCommand::MoveUpLeft, move(kMinus, kMinus), Timing::Timed},
    }};
}

// Null if none of the tables has a row for `code`.
const CommandRow* FindRow(PTZCommand code, std::initializer_list<CommandTable> tables);

struct Operands {
    std::int32_t number;
    std::int32_t column;
    std::int32_t speed;
    std::int32_t address;
    std::int32_t irisMode = 0;
};

// Appends bytes to a cleared frame and keeps its length byte up to date. Sums wrap at 256.
class FrameWriter {
public:
    FrameWriter(PTZFrame& frame, const Operands& operands);

    void Append(const Pattern& pattern);
    void AppendByte(std::int32_t value);

private:
    std::uint32_t ValueOf(Slot operand) const;

    PTZFrame& m_frame;
    Operands m_operands;
};

} // namespace vantorix::ptz
