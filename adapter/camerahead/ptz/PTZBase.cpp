#include "adapter/camerahead/ptz/PTZBase.h"

#include <algorithm>
#include <cstdio>

namespace vantorix {
namespace {

constexpr std::int32_t kMaxPresetOrTour = 255;

std::size_t NearestIndex(int index, std::size_t count)
{
    return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(count) - 1));
}

} // namespace

void PTZBase::Configure(std::int32_t level, std::int32_t /*ring*/, std::int32_t address)
{
    m_iSpeedSelector = level;
    m_nRing = kUntimedRing;
    m_nAddress = address;
}

void PTZBase::SetUniformSpeed(std::int32_t speed)
{
    for (auto& row : m_UniformSpeedTable)
        row.fill({speed, 0});
}

void PTZBase::LoadSpeedTable(std::string_view /*label*/, const SpeedTableText& table)
{
    for (std::size_t ring = 0; ring < kSpeedRows; ++ring) {
        auto& row = m_SpeedTable[ring];
        if (m_TableMode == TableMode::Continuous)
            row.fill({m_iSpeedSelector, 0});
        else
            std::sscanf(table[ring].text, " ( %d , %d ) , ( %d , %d ) , ( %d , %d )", &row[0].speed, &row[0].duration,
                        &row[1].speed, &row[1].duration, &row[2].speed, &row[2].duration);
    }
}

bool PTZBase::AcceptsNumber(PTZCommand code, std::int32_t number) const
{
    switch (code) {
    case PTZCommand::GoToPreset:
    case PTZCommand::SetPreset:
    case PTZCommand::RunMimicTour:
    case PTZCommand::SetMimicTour:
        return number >= 0 && number <= kMaxPresetOrTour;
    default:
        return true;
    }
}

std::int32_t PTZBase::BuildCommand(PTZFrame& frame, PTZCommand code, std::int16_t column, std::int16_t param)
{
    frame.fill(0);
    return AcceptsNumber(code, param) ? Build(frame, {code, column, param}) : 0;
}

std::int32_t PTZBase::SendCommandAtSpeed(PTZCommand code, std::int16_t column, std::int16_t param)
{
    m_nLastResult = BuildCommand(m_Frame, code, column, param);
    return m_nLastResult;
}

std::int32_t PTZBase::SendCommand(PTZCommand code, std::int16_t param)
{
    return SendCommandAtSpeed(code, static_cast<std::int16_t>(std::int64_t{m_iSpeedSelector} - 1), param);
}

SpeedEntry PTZBase::SpeedFor(const Request& request) const
{
    return m_SpeedTable[NearestIndex(request.param, kSpeedRows)][NearestIndex(request.column, kSpeedColumns)];
}

} // namespace vantorix
