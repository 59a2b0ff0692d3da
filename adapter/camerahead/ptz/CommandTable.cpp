#include "adapter/camerahead/ptz/CommandTable.h"

namespace vantorix::ptz {
namespace {

constexpr Slot kOperandMask = 0xFF00;

constexpr std::int32_t kFirstRunTourPreset = 80;
constexpr std::int32_t kFirstSetTourPreset = 83;

// The other tours share one value, that of no tour preset, so that none of them runs or overwrites one of the three.
constexpr std::int32_t TourPreset(std::int32_t first, std::int32_t tour)
{
    return HasTourPreset(tour) ? first + tour - 1 : kStill;
}

} // namespace

std::int32_t CommandRow::Duration(const SpeedEntry& entry) const
{
    if (timing == Timing::Timed)
        return entry.duration;
    return timing == Timing::Instant ? 1 : 0;
}

const CommandRow* FindRow(PTZCommand code, std::initializer_list<CommandTable> tables)
{
    for (const CommandTable table : tables) {
        for (const CommandRow& row : table) {
            if (row.code == code)
                return &row;
        }
    }
    return nullptr;
}

FrameWriter::FrameWriter(PTZFrame& frame, const Operands& operands) : m_frame(frame), m_operands(operands)
{
    m_frame[0] = 1;
}

void FrameWriter::Append(const Pattern& pattern)
{
    for (const Slot slot : pattern.Slots())
        AppendByte(static_cast<std::uint8_t>(ValueOf(slot & kOperandMask) + slot));
}

void FrameWriter::AppendByte(std::int32_t value)
{
    m_frame[m_frame[0]++] = static_cast<std::uint8_t>(value);
}

std::uint32_t FrameWriter::ValueOf(Slot operand) const
{
    switch (operand) {
    case kNumber:
        return m_operands.number;
    case kColumn:
        return m_operands.column;
    case kSpeed:
        return m_operands.speed;
    case kNegatedSpeed:
        return 0U - m_operands.speed;
    case kAddress:
        return m_operands.address;
    case kIrisMode:
        return m_operands.irisMode;
    case kRunTour:
        return TourPreset(kFirstRunTourPreset, m_operands.number);
    case kSetTour:
        return TourPreset(kFirstSetTourPreset, m_operands.number);
    default:
        return 0;
    }
}

} // namespace vantorix::ptz
