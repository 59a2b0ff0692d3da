// From the host's arguments to a command code with a speed or a number.

#include "adapter/camerahead/CameraHead.h"

namespace vantorix {
namespace {

using enum PTZCommand;

// The commands for a value below zero, for zero and for one above.
using BySign = std::array<PTZCommand, 3>;

constexpr BySign kZoom = {ZoomWide, Stop, ZoomTele};
constexpr BySign kIris = {IrisClose, IrisAuto, IrisOpen};
constexpr BySign kFocus = {FocusFar, FocusAuto, FocusNear};
// By tilt, then by pan.
constexpr std::array<BySign, 3> kPanTilt = {{
    {MoveDownLeft, MoveDown, MoveDownRight},
    {MoveLeft, Stop, MoveRight},
    {MoveUpLeft, MoveUp, MoveUpRight},
}};

template <typename Choice>
constexpr Choice Choose(const std::array<Choice, 3>& choices, LONG value)
{
    return choices[value < 0 ? 0 : value == 0 ? 1 : 2];
}

struct Move {
    PTZCommand code;
    LONG percent;
};

// A frame has one speed: pan and tilt come before zoom, and a diagonal goes at the speed of its tilt.
constexpr Move MoveOf(LONG pan, LONG tilt, LONG zoom)
{
    if (pan == 0 && tilt == 0)
        return {Choose(kZoom, zoom), zoom};
    return {Choose(Choose(kPanTilt, tilt), pan), tilt != 0 ? tilt : pan};
}

// A run of the host's values that stands for a run of ours.
template <typename Value>
struct Run {
    std::int64_t first;
    std::int64_t last;
    Value firstBecomes;
};

template <typename Value, std::size_t Count>
constexpr std::optional<Value> Translate(const Run<Value> (&runs)[Count], std::int64_t value)
{
    for (const Run<Value>& run : runs) {
        if (value >= run.first && value <= run.last)
            return static_cast<Value>(static_cast<std::int64_t>(run.firstBecomes) + value - run.first);
    }
    return std::nullopt;
}

constexpr Run<PTZCommand> kMenuTypes[] = {{19, 20, InvokeMenuType19}, {31, 31, InvokeMenuType31}};
constexpr Run<PTZCommand> kMenuLists[] = {{3, 6, ListMenu3}};
constexpr Run<PTZCommand> kSpecialCommands[] = {{21, 26, SpecialCommand21}};

// From Windows' virtual-key codes to the keys of a head's menu.
constexpr Run<LONG> kKeys[] = {
    {8, 8, 8},       // Backspace
    {13, 13, 13},    // Enter
    {27, 27, 27},    // Esc
    {32, 32, 32},    // Space
    {33, 33, 14},    // Page Up
    {34, 34, 12},    // Page Down
    {35, 35, 15},    // End
    {36, 36, 11},    // Home
    {37, 37, 29},    // Left
    {38, 38, 30},    // Up
    {39, 39, 28},    // Right
    {40, 40, 31},    // Down
    {45, 45, 17},    // Insert
    {46, 46, 16},    // Delete
    {'0', '9', '0'}, // Digits
    {'A', 'Z', 'A'}, // Letters
    {96, 105, 96},   // The digits of the numeric keypad
};

} // namespace

// Runs `body(link)` under the lock. A bound head succeeds whatever becomes of the command; an unbound one fails
// without an error object.
template <typename Body>
HRESULT CCameraHead::Command(std::string_view method, Body&& body) noexcept
{
    const Trace trace(CallOf(method));
    try {
        const std::lock_guard lock(m_csPTZ);
        auto link = ReadLink();
        if (!link)
            return E_FAIL;
        body(*link);
    } catch (...) {
        LogCurrentException(kClassName, method);
    }
    return S_OK;
}

// In whichever mode the last move has left.
HRESULT CCameraHead::Scaled(std::string_view method, PTZCommand code, LONG percent, Timed timed) noexcept
{
    return Command(method, [&](CameraHeadLink& link) {
        SendPTZCommand(link, code, percent);
        if (timed == Timed::Yes)
            ScheduleStop();
    });
}

// Without a code there is nothing to send, but the result still tells whether the head is bound.
HRESULT CCameraHead::Numbered(std::string_view method, std::optional<PTZCommand> code, LONG number) noexcept
{
    return Command(method, [&](CameraHeadLink& link) {
        RefreshProtocol(link);
        if (code)
            SendNumberedCommand(link, *code, number);
    });
}

HRESULT CCameraHead::DiscretePTZ(LONG PanBy, LONG TiltBy, LONG ZoomBy)
{
    return Command("DiscretePTZ", [&](CameraHeadLink& link) {
        m_bDiscretePTZ = true;
        // There are no timed diagonals.
        if (PanBy != 0 && TiltBy != 0)
            return;
        const Move move = MoveOf(PanBy, TiltBy, ZoomBy);
        SendPTZCommand(link, move.code, move.percent);
        if (move.code != Stop)
            ScheduleStop();
    });
}

// Succeeds even when the head is not bound.
HRESULT CCameraHead::ContinuousPTZ(std::string_view method, LONG lPDir, LONG lTDir, LONG lZoom) noexcept
{
    Command(method, [&](CameraHeadLink& link) {
        m_bDiscretePTZ = false;
        const Move move = MoveOf(lPDir, lTDir, lZoom);
        SendPTZCommand(link, move.code, move.percent);
    });
    return S_OK;
}

HRESULT CCameraHead::SendChar(ULONG ch)
{
    return Command("SendChar", [&](CameraHeadLink& link) {
        const auto key = Translate(kKeys, ch);
        if (!key)
            return;
        // Also for a built-in head, which thus starts afresh at the first key.
        FollowRecord(link);
        SendNumberedCommand(link, PTZCommand::SendChar, *key);
    });
}

HRESULT CCameraHead::StartContinuousPanTilt(LONG PanSpeed, LONG TiltSpeed)
{
    return ContinuousPTZ("StartContinuousPanTilt", PanSpeed, TiltSpeed, 0);
}

HRESULT CCameraHead::StartContinuousZoom(LONG ZoomSpeed)
{
    return ContinuousPTZ("StartContinuousZoom", 0, 0, ZoomSpeed);
}

HRESULT CCameraHead::StopContinuousPanTilt()
{
    return ContinuousPTZ("StopContinuousPanTilt", 0, 0, 0);
}

HRESULT CCameraHead::StopContinuousZoom()
{
    return ContinuousPTZ("StopContinuousZoom", 0, 0, 0);
}

HRESULT CCameraHead::AdjustIris(LONG AdjustBy)
{
    return Scaled("AdjustIris", Choose(kIris, AdjustBy), AdjustBy, Timed::Yes);
}

HRESULT CCameraHead::StartContinuousIris(LONG AdjustBy)
{
    return Scaled("StartContinuousIris", Choose(kIris, AdjustBy), AdjustBy);
}

HRESULT CCameraHead::StopContinuousIris()
{
    return Scaled("StopContinuousIris", Stop);
}

HRESULT CCameraHead::AdjustFocus(LONG AdjustBy)
{
    return Scaled("AdjustFocus", Choose(kFocus, AdjustBy), AdjustBy, Timed::Yes);
}

HRESULT CCameraHead::StartContinuousFocus(LONG AdjustBy)
{
    return Scaled("StartContinuousFocus", Choose(kFocus, AdjustBy), AdjustBy);
}

HRESULT CCameraHead::StopContinuousFocus()
{
    return Scaled("StopContinuousFocus", Stop);
}

HRESULT CCameraHead::InvokeMenu(LONG Menu_Type)
{
    return Scaled("InvokeMenu", Translate(kMenuTypes, Menu_Type).value_or(PTZCommand::InvokeMenu));
}

HRESULT CCameraHead::CloseMenu()
{
    return Scaled("CloseMenu", PTZCommand::SendChar);
}

HRESULT CCameraHead::GoToPreset(LONG PresetID)
{
    return Numbered("GoToPreset", PTZCommand::GoToPreset, PresetID);
}

HRESULT CCameraHead::SetPreset(LONG PresetID)
{
    return Numbered("SetPreset", PTZCommand::SetPreset, PresetID);
}

HRESULT CCameraHead::RunMimicTour(LONG Tour_No)
{
    return Numbered("RunMimicTour", PTZCommand::RunMimicTour, Tour_No);
}

HRESULT CCameraHead::SetMimicTour(LONG Tour_No)
{
    return Numbered("SetMimicTour", PTZCommand::SetMimicTour, Tour_No);
}

HRESULT CCameraHead::StopMimicTour(LONG Tour_No)
{
    return Numbered("StopMimicTour", PTZCommand::StopMimicTour, Tour_No);
}

HRESULT CCameraHead::DeleteMimicTour(LONG Tour_No)
{
    return Numbered("DeleteMimicTour", PTZCommand::DeleteMimicTour, Tour_No);
}

HRESULT CCameraHead::SetPresetTour(LONG Tour_No)
{
    return Numbered("SetPresetTour", PTZCommand::SetPresetTour, Tour_No);
}

HRESULT CCameraHead::RunPresetTour(LONG Tour_No)
{
    return Numbered("RunPresetTour", PTZCommand::RunPresetTour, Tour_No);
}

HRESULT CCameraHead::ListMenu(LONG id, LONG PresetNum)
{
    return Numbered("ListMenu", Translate(kMenuLists, id), PresetNum);
}

HRESULT CCameraHead::SpecialCommand(LONG id)
{
    return Numbered("SpecialCommand", Translate(kSpecialCommands, id), id);
}

} // namespace vantorix
