#include "adapter/camerahead/ptz/KelnetPTZ.h"

#include "adapter/camerahead/ptz/CommandTable.h"

#include <algorithm>

namespace vantorix {
namespace {

using namespace ptz;

constexpr Slot kMessageType = 0x04;
constexpr Slot kEnd = 0x1E;
constexpr std::int32_t kIrisAutomatic = 0x06;

constexpr SpeedTableText kKelnetSpeedTable = {{
    {"Focus Speed", "(0,  8), ( 0,  16), (  0, 24)"},
    {"Ring 1 Speed", "(45,  8), (75,  8), (105,  8)"},
    {"Ring 2 Speed", "(45,  12), (75,  12), (105,  12)"},
    {"Ring 3 Speed", "(45, 21), (75,  21), (105, 21)"},
    {"Ring 4 Speed", "(45,  0), (75,  0), (105,  0)"},
}};

constexpr Pattern Move(Slot pan, Slot tilt, Slot zoom = kStill, Slot lens = kIrisMode)
{
    return {0x3E, 0x18, pan, tilt, zoom, lens};
}

constexpr Pattern Lens(Slot lens)
{
    return Move(kStill, kStill, kStill, lens);
}

constexpr Pattern kStop = Move(kStill, kStill);
constexpr auto kDirectionRows = DirectionRows([](Slot pan, Slot tilt) { return Move(pan, tilt); });

// A row holds the command, the sub-command and the data.
constexpr CommandRow kRows[] = {
    {PTZCommand::Stop, kStop},
    {PTZCommand::FocusAuto, {0x40, 0x18, 0x01}, Timing::Timed},
    {PTZCommand::FocusNear, Lens(0xA8 + kIrisMode), Timing::Timed},
    {PTZCommand::FocusFar, Lens(0x70 + kIrisMode), Timing::Timed},
    {PTZCommand::IrisClose, Lens(0xC4), Timing::Timed},
    {PTZCommand::IrisOpen, Lens(0x02), Timing::Timed},
    {PTZCommand::ZoomWide, Move(kStill, kStill, kMinus), Timing::Timed},
    {PTZCommand::ZoomTele, Move(kStill, kStill, kPlus), Timing::Timed},
    {PTZCommand::GoToPreset, {0x43, 0x18, kNumber, 0x00, 0x00, 0x00}},
    {PTZCommand::SetPreset, {0x41, 0x18, kNumber, 0x00}},
    {PTZCommand::IrisAuto, kStop},
    {PTZCommand::ResetDome, {0x73, 0x17}},
    {PTZCommand::RunMimicTour, {0x4A, 0x18, kNumber, 0x00, 0x01}},
    {PTZCommand::SendChar, {0x0B, 0x19, 0x01, kNumber}},
    {PTZCommand::SetMimicTour, {0x4C, 0x18, kNumber, 0x00, 0x01}},
    {PTZCommand::StopMimicTour, {0x4B, 0x18}},
    {PTZCommand::DeleteMimicTour, {0x55, 0x18, kNumber, 0x00}},
    {PTZCommand::RunPresetTour, {0x45, 0x18, 0x03}},
    {PTZCommand::InvokeMenuType31, {0x45, 0x18, 0x06}},
    {PTZCommand::ReservedCommand27, kStop},
    {PTZCommand::InvokeMenu, {0x45, 0x18, 0x08}},
    {PTZCommand::MovePanTilt, Move(kGivenPan, kGivenTilt), Timing::Endless},
    {PTZCommand::ReservedCommand30, kStop},
    {PTZCommand::ReservedCommand31, kStop},
    {PTZCommand::SetPresetTour, {0x45, 0x18, 0x01}},
    {PTZCommand::ReservedCommand33, kStop},
    {PTZCommand::ReservedCommand34, kStop},
    {PTZCommand::ListMenu3, {0x44, 0x18, 0x01, 0x81, 0x00}},
    {PTZCommand::ListMenu4, {0x44, 0x18, 0x02, 0x81, 0x00}},
    {PTZCommand::ListMenu5, {0x44, 0x18, 0x03, 0x81, 0x00}},
    {PTZCommand::ListMenu6, {0x44, 0x18, 0x04, 0x81, kNumber}},
    {PTZCommand::InvokeMenuType19, {0x45, 0x18, 0x04}},
    {PTZCommand::InvokeMenuType20, {0x45, 0x18, 0x05}},
    {PTZCommand::SpecialCommand21, {0x47, 0x18}},
    {PTZCommand::SpecialCommand22, {0x52, 0x18, 0x0B, 0x00, 0x01, 0x00}},
    {PTZCommand::SpecialCommand23, {0x52, 0x18, 0x05, 0x00, 0x01, 0x00}},
    {PTZCommand::SpecialCommand24, {0x46, 0x18}},
    {PTZCommand::SpecialCommand25, {0x52, 0x18, 0x0B, 0x00, 0x00, 0x00}},
    {PTZCommand::SpecialCommand26, {0x52, 0x18, 0x05, 0x00, 0x00, 0x00}},
};

} // namespace

void Kelnet_PTZ::Configure(std::int32_t level, std::int32_t ring, std::int32_t address)
{
    PTZBase::Configure(level, ring, Address());
    PTZBase::SetAddressIndex(address);
    SetStateTableRow(0);
}

void Kelnet_PTZ::SetAddressIndex(std::int32_t camera)
{
    PTZBase::SetAddressIndex(std::max(camera, 0));
}

std::int32_t Kelnet_PTZ::Build(PTZFrame& frame, const Request& request)
{
    LoadSpeedTable("KELNET", kKelnetSpeedTable);
    if (request.code == PTZCommand::IrisClose || request.code == PTZCommand::IrisOpen)
        m_bIrisManual = true;
    else if (request.code == PTZCommand::IrisAuto)
        m_bIrisManual = false;

    const CommandRow* row = FindRow(request.code, {kDirectionRows, kRows});
    if (!row)
        return 0;

    const SpeedEntry entry = SpeedFor(request);
    FrameWriter writer(
        frame, {request.param, request.column, entry.speed, AddressIndex(), m_bIrisManual ? 0 : kIrisAutomatic});
    // The count takes in the zero before the command and the end byte.
    const auto count = static_cast<Slot>(row->pattern.Slots().size() + 2);
    writer.Append({kAddress, 0x00, kMessageType, count, 0x00});
    writer.Append(row->pattern);
    // A key that equals the end byte ends the message itself; the count stays as it is.
    if (request.code != PTZCommand::SendChar || request.param != kEnd)
        writer.AppendByte(kEnd);
    return row->Duration(entry);
}

} // namespace vantorix
