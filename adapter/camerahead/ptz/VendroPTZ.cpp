#include "adapter/camerahead/ptz/VendroPTZ.h"

#include "adapter/camerahead/ptz/CommandTable.h"

#include <cstdlib>

namespace vantorix {
namespace {

using namespace ptz;

constexpr std::int32_t kAddressFlag = 0x80;
constexpr std::int32_t kMaxPreset = 127;
constexpr std::int32_t kMaxTour = 4;

// A stop goes on to halt each motor with a letter of its own.
constexpr Pattern kStop = {'*'};
constexpr std::string_view kStopLetters = "*+,-./lnru";

// A row holds what follows the opening pair and the second address byte.
constexpr CommandRow kRows[] = {
    {PTZCommand::MoveUp, {'U', kSpeed}, Timing::Timed},
    {PTZCommand::MoveUpRight, {'U', kSpeed, kAddress, 'R', kSpeed}, Timing::Timed},
    {PTZCommand::MoveRight, {'R', kSpeed}, Timing::Timed},
    {PTZCommand::MoveDownRight, {'N', kSpeed, kAddress, 'R', kSpeed}, Timing::Timed},
    {PTZCommand::MoveDown, {'N', kSpeed}, Timing::Timed},
    {PTZCommand::MoveDownLeft, {'N', kSpeed, kAddress, 'L', kSpeed}, Timing::Timed},
    {PTZCommand::MoveLeft, {'L', kSpeed}, Timing::Timed},
    {PTZCommand::MoveUpLeft, {'U', kSpeed, kAddress, 'L', kSpeed}, Timing::Timed},
    {PTZCommand::Stop, kStop},
    {PTZCommand::FocusAuto, {'A', kAddress, 'A', kNumber}},
    {PTZCommand::FocusNear, {'a', kAddress, '<'}, Timing::Timed},
    {PTZCommand::FocusFar, {'a', kAddress, '='}, Timing::Timed},
    {PTZCommand::IrisClose, {'?'}, Timing::Timed},
    {PTZCommand::IrisOpen, {'>'}, Timing::Timed},
    {PTZCommand::ZoomWide, {';'}, Timing::Timed},
    {PTZCommand::ZoomTele, {':'}, Timing::Timed},
    {PTZCommand::GoToPreset, {'B', kNumber}},
    {PTZCommand::SetPreset, {'G', kNumber}},
    {PTZCommand::IrisAuto, {'B', kAutoIrisPreset, kNumber}},
    {PTZCommand::ResetDome, {'B', kResetPreset}},
    {PTZCommand::RunMimicTour, {'B', kRunTour}},
    {PTZCommand::SendChar, kStop},
    {PTZCommand::SetMimicTour, {'B', kSetTour}},
    {PTZCommand::StopMimicTour, {'B', kStopTourPreset}},
    {PTZCommand::DeleteMimicTour, {'D', kAddress, '~'}},
    {PTZCommand::RunPresetTour, kStop},
    {PTZCommand::InvokeMenuType31, kStop},
    {PTZCommand::ReservedCommand27, kStop},
    {PTZCommand::InvokeMenu, kStop},
    {PTZCommand::MovePanTilt, {}, Timing::Endless},
    {PTZCommand::ReservedCommand30, kStop},
    {PTZCommand::ReservedCommand31, kStop},
    {PTZCommand::SetPresetTour, kStop},
    {PTZCommand::ReservedCommand33, {'*', kNumber}},
    {PTZCommand::ReservedCommand34, kStop},
    {PTZCommand::ListMenu3, {0x09}},
    {PTZCommand::ListMenu4, {0x09}},
    {PTZCommand::ListMenu5, {0x09}},
    {PTZCommand::ListMenu6, {0x09}},
};

void AppendAxis(FrameWriter& writer, int speed, char backward, char forward)
{
    writer.AppendByte(speed < 0 ? backward : forward);
    writer.AppendByte(std::abs(speed) * 11 / 10);
}

} // namespace

bool VendroPTZ::AcceptsNumber(PTZCommand code, std::int32_t number) const
{
    if (code == PTZCommand::GoToPreset || code == PTZCommand::SetPreset)
        return number >= 0 && number <= kMaxPreset;
    return !RunsOrSetsTour(code) || (number >= 0 && number <= kMaxTour);
}

std::int32_t VendroPTZ::Build(PTZFrame& frame, const Request& request)
{
    const CommandRow* row = FindRow(request.code, {kRows});
    if (!row)
        return 0;

    const SpeedEntry entry = SpeedFor(request);
    FrameWriter writer(frame, {request.param, request.column, entry.speed, kAddressFlag + (Address() & 0xFF)});
    writer.Append({kAddress, 'A', kAddress});
    writer.Append(row->pattern);
    if (request.code == PTZCommand::MovePanTilt) {
        AppendAxis(writer, request.column, 'L', 'R');
        writer.Append({kAddress});
        AppendAxis(writer, request.param, 'U', 'N');
    } else if (row->pattern == kStop) {
        for (const char letter : kStopLetters)
            writer.Append({kAddress, letter});
    }
    return row->Duration(entry);
}

} // namespace vantorix
