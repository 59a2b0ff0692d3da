#include "adapter/camerahead/ptz/PelcoPTZ.h"

#include "adapter/camerahead/ptz/CommandTable.h"

#include <cstdlib>
#include <functional>
#include <numeric>

namespace vantorix {
namespace {

using namespace ptz;

constexpr Slot kSyncD = 0xFF;
constexpr Slot kStartP = 0xA0;
constexpr Slot kEndP = 0xAF;

// A row holds what lies between the address and the end: two command bytes, then the data.
constexpr Pattern kStop = {0x00, 0x00, 0x00, 0x00};

constexpr CommandRow kSharedRows[] = {
    {PTZCommand::MoveUp, {0x00, 0x08, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveUpRight, {0x00, 0x0A, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveRight, {0x00, 0x02, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveDownRight, {0x00, 0x12, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveDown, {0x00, 0x10, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveDownLeft, {0x00, 0x14, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveLeft, {0x00, 0x04, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::MoveUpLeft, {0x00, 0x0C, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::Stop, kStop},
    {PTZCommand::FocusAuto, {0x00, 0x2B, 0x00, 0x00}},
    {PTZCommand::ZoomWide, {0x00, 0x40, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::ZoomTele, {0x00, 0x20, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::GoToPreset, {0x00, 0x07, 0x00, kNumber}},
    {PTZCommand::SetPreset, {0x00, 0x03, 0x00, kNumber}},
    {PTZCommand::IrisAuto, {0x00, 0x07, 0x00, kAutoIrisPreset}},
    {PTZCommand::ResetDome, {0x00, 0x0F, 0x00, 0x00}},
    {PTZCommand::RunMimicTour, {0x01, 0x07, 0x00, kRunTour}},
    {PTZCommand::SendChar, kStop},
    {PTZCommand::SetMimicTour, {0x02, 0x07, 0x00, kSetTour}},
    {PTZCommand::StopMimicTour, {0x03, 0x07, 0x00, kStopTourPreset}},
    {PTZCommand::DeleteMimicTour, kStop},
    {PTZCommand::RunPresetTour, kStop},
    {PTZCommand::InvokeMenuType31, kStop},
    {PTZCommand::ReservedCommand27, kStop},
    {PTZCommand::InvokeMenu, kStop},
    {PTZCommand::MovePanTilt, {0x00}, Timing::Endless},
    {PTZCommand::ReservedCommand30, kStop},
    {PTZCommand::ReservedCommand31, kStop},
    {PTZCommand::ReservedCommand33, kStop},
    {PTZCommand::ReservedCommand34, kStop},
    {PTZCommand::ListMenu3, {0x09, 0x01}},
    {PTZCommand::ListMenu4, {0x09, 0x02}},
    {PTZCommand::ListMenu5, {0x09, 0x03}},
    {PTZCommand::ListMenu6, {0x09, 0x04}},
};

constexpr CommandRow kRowsD[] = {
    {PTZCommand::FocusNear, {0x01, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::FocusFar, {0x00, 0x80, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::IrisClose, {0x04, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::IrisOpen, {0x02, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::SetPresetTour, kStop},
};

constexpr CommandRow kRowsP[] = {
    {PTZCommand::FocusNear, {0x02, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::FocusFar, {0x01, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::IrisClose, {0x08, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::IrisOpen, {0x04, 0x00, kSpeed, kSpeed}, Timing::Timed},
    {PTZCommand::SetPresetTour, {0x00, 0x07, 0x00, 0x05, 0x00, 0x45, 0x18, 0x01}},
};

void AppendPanTilt(FrameWriter& writer, int pan, int tilt)
{
    constexpr int kRight = 0x02, kLeft = 0x04, kUp = 0x08, kDown = 0x10;
    constexpr int kFullSpeed = 63;

    writer.AppendByte((pan > 0 ? kRight : 0) | (pan < 0 ? kLeft : 0) | (tilt < 0 ? kUp : 0) | (tilt > 0 ? kDown : 0));
    writer.AppendByte(std::abs(pan) * kFullSpeed / 100 + 1);
    writer.AppendByte(std::abs(tilt) * kFullSpeed / 100);
}

// Covers the last `count` bytes, as in a message of the usual length, also when this one is longer or
// shorter. The length byte never counts.
template <class Operation>
int Checksum(const PTZFrame& frame, int count, int seed, Operation operation)
{
    const int length = frame[0];
    const int first = length > count ? length - count : 1;
    return std::accumulate(frame.begin() + first, frame.begin() + length, seed, operation);
}

} // namespace

std::int32_t PelcoPTZ::Build(PTZFrame& frame, const Request& request)
{
    if (m_dialect == Dialect::D)
        LoadSpeedTable("Pelco D", kGenericSpeedTable);
    const CommandRow* row = FindRow(request.code, {m_dialect == Dialect::D ? kRowsD : kRowsP, kSharedRows});
    if (!row)
        return 0;

    const SpeedEntry entry = SpeedFor(request);
    FrameWriter writer(frame, {request.param, request.column, entry.speed, Address()});
    writer.Append({m_dialect == Dialect::D ? kSyncD : kStartP, kAddress});
    writer.Append(row->pattern);
    if (request.code == PTZCommand::MovePanTilt)
        AppendPanTilt(writer, request.column, request.param);

    if (m_dialect == Dialect::D) {
        writer.AppendByte(Checksum(frame, 5, 0, std::plus<>()));
    } else {
        writer.AppendByte(kEndP);
        writer.AppendByte(Checksum(frame, 6, kStartP, std::bit_xor<>()));
    }
    return row->Duration(entry);
}

} // namespace vantorix
