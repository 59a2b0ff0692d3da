#pragma once

#include <cstdint>

namespace vantorix {

// What a camera head can be told to do. The value is the row in each protocol's command table.
enum class PTZCommand : std::int16_t {
    MoveUp = 0,
    MoveUpRight,
    MoveRight,
    MoveDownRight,
    MoveDown,
    MoveDownLeft,
    MoveLeft,
    MoveUpLeft,
    Stop,
    FocusAuto,
    FocusNear = 10,
    FocusFar,
    IrisClose,
    IrisOpen,
    ZoomWide,
    ZoomTele,
    GoToPreset,
    SetPreset,
    IrisAuto,
    ResetDome,
    RunMimicTour = 20,
    SendChar,
    SetMimicTour,
    StopMimicTour,
    DeleteMimicTour,
    RunPresetTour,
    InvokeMenuType31,
    ReservedCommand27,
    InvokeMenu,
    MovePanTilt,
    ReservedCommand30 = 30,
    ReservedCommand31,
    SetPresetTour,
    ReservedCommand33,
    ReservedCommand34,
    ListMenu3,
    ListMenu4,
    ListMenu5,
    ListMenu6,
    InvokeMenuType19,
    InvokeMenuType20 = 40,
    SpecialCommand21,
    SpecialCommand22,
    SpecialCommand23,
    SpecialCommand24,
    SpecialCommand25,
    SpecialCommand26,
};

} // namespace vantorix
