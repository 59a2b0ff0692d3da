#include "adapter/camerahead/ptz/TesmarPTZ.h"

#include "adapter/camerahead/ptz/CommandTable.h"

namespace vantorix {
namespace {

using namespace ptz;

constexpr Slot kNormalHeader = 0x10;
constexpr Slot kExtendedHeader = 0xB0;
constexpr std::int16_t kEscapeKey = 27;

constexpr Pattern Move(Slot pan, Slot tilt, Slot zoom = kStill, Slot lensFlags = 0)
{
    return {kNormalHeader, kAddress, pan, tilt, zoom, lensFlags};
}

constexpr Pattern Lens(Slot flags)
{
    return Move(kStill, kStill, kStill, flags);
}

constexpr Pattern Extended(char letter, Slot first = 0, Slot second = 0)
{
    return {kExtendedHeader, kAddress, letter, first, second, 0};
}

constexpr Pattern Preset(Slot preset)
{
    return Extended('P', preset);
}

constexpr Pattern kStop = Move(kStill, kStill);
constexpr auto kDirectionRows = DirectionRows([](Slot pan, Slot tilt) { return Move(pan, tilt); });

constexpr CommandRow kSharedRows[] = {
    {PTZCommand::Stop, kStop},
    {PTZCommand::FocusAuto, kStop, Timing::Timed},
    {PTZCommand::FocusNear, Lens(0x08), Timing::Timed},
    {PTZCommand::FocusFar, Lens(0x10), Timing::Timed},
    {PTZCommand::IrisClose, Lens(0x04), Timing::Timed},
    {PTZCommand::IrisOpen, Lens(0x02), Timing::Timed},
    {PTZCommand::ZoomWide, Move(kStill, kStill, 0x40), Timing::Timed},
    {PTZCommand::ZoomTele, Move(kStill, kStill, 0xC0), Timing::Timed},
    {PTZCommand::GoToPreset, Preset(kNumber)},
    {PTZCommand::SetPreset, Extended('[', kNumber)},
    {PTZCommand::ResetDome, Preset(kResetPreset)},
    {PTZCommand::SendChar, Extended('J', kNumber)},
    {PTZCommand::DeleteMimicTour, Extended('\\', 2, kNumber)},
    {PTZCommand::InvokeMenuType31, kStop},
    {PTZCommand::ReservedCommand27, kStop},
    {PTZCommand::MovePanTilt, Move(kGivenPan, kGivenTilt), Timing::Endless},
    {PTZCommand::ReservedCommand30, kStop},
    {PTZCommand::ReservedCommand31, kStop},
    {PTZCommand::SetPresetTour, Extended('K')},
    {PTZCommand::ReservedCommand33, kStop},
    {PTZCommand::ReservedCommand34, kStop},
};

constexpr CommandRow kTesmarRows[] = {
    {PTZCommand::IrisAuto, Lens(0x06), Timing::Timed},
    {PTZCommand::RunMimicTour, Extended('\\', 0, kNumber)},
    {PTZCommand::SetMimicTour, Extended('\\', 1, kNumber)},
    {PTZCommand::StopMimicTour, Extended('X')},
    {PTZCommand::RunPresetTour, Extended('N', kNumber)},
    {PTZCommand::InvokeMenu, Extended('p')},
    {PTZCommand::ListMenu3, Extended('L')},
    {PTZCommand::ListMenu4, Extended('F')},
    {PTZCommand::ListMenu5, Extended('W')},
    {PTZCommand::ListMenu6, Extended('G', kNumber)},
    {PTZCommand::InvokeMenuType19, Extended('Q')},
    {PTZCommand::InvokeMenuType20, Extended('T')},
};

constexpr CommandRow kBrevikRows[] = {
    {PTZCommand::IrisAuto, Preset(kAutoIrisPreset)},
    {PTZCommand::RunMimicTour, Preset(kRunTour)},
    {PTZCommand::SetMimicTour, Preset(kSetTour)},
    {PTZCommand::StopMimicTour, Preset(kStopTourPreset)},
    {PTZCommand::RunPresetTour, Extended('S', kNumber)},
    {PTZCommand::InvokeMenu, kStop},
    {PTZCommand::ListMenu3, kStop},
    {PTZCommand::ListMenu4, kStop},
    {PTZCommand::ListMenu5, kStop},
    {PTZCommand::ListMenu6, kStop},
};

// The last three of the message's 48 bits make the parity of every third bit even.
void SetParity(PTZFrame& frame)
{
    constexpr int kCoveredBits = 45;
    constexpr int kParityByte = 6;
    constexpr int kFirstParityBit = 5;

    for (int bit = 0; bit < kCoveredBits; ++bit) {
        if ((frame[1 + bit / 8] >> (bit % 8)) & 1)
            frame[kParityByte] ^= static_cast<std::uint8_t>(1 << (kFirstParityBit + bit % 3));
    }
}

} // namespace

std::int32_t TesmarFamilyPTZ::Build(PTZFrame& frame, const Request& request)
{
    const bool isTesmar = m_dialect == Dialect::Tesmar;
    // A tesmar head takes Escape as the message that also stops a tour.
    const bool escapes = isTesmar && request.code == PTZCommand::SendChar && request.param == kEscapeKey;
    const CommandRow* row = FindRow(escapes ? PTZCommand::StopMimicTour : request.code,
                                    {kDirectionRows, kSharedRows, isTesmar ? CommandTable(kTesmarRows) : kBrevikRows});
    if (!row)
        return 0;

    const SpeedEntry entry = SpeedFor(request);
    FrameWriter writer(frame, {request.param, request.column, entry.speed, Address()});
    writer.Append(row->pattern);
    SetParity(frame);
    return row->Duration(entry);
}

} // namespace vantorix
