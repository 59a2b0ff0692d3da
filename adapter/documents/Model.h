#pragma once

#include <string_view>

namespace vantorix {

// How frames reach the camera head behind a device.
enum class CameraHeadRoute {
    // They do not: the device gets the message without the frame.
    None,
    // The head is part of the device, and always a Kelnet one with address 1.
    BuiltIn,
    // Through the device's own serial port.
    SerialPort,
    // Through the serial port of the rack's master, which takes a connection of its own.
    Master,
};

// What a device model can do. The defaults describe a model that the adapter does not know.
struct ModelTraits {
    std::string_view name = {};
    // What the host is told as cameraHeadComsSupport.
    bool reportsCameraHeadComs = true;
    // Exchanges the CameraSettings document.
    bool hasCameraSettings = false;
    // Has an alarm input and an alarm output, and exchanges the GPIOAlarmSettings document.
    bool hasAlarmContacts = false;
    // The host may have the alarm input's reports as events.
    bool monitorsInputs = false;
    // An encoder with two audio inputs, of which the up-stream carries one.
    bool choosesAudioInput = false;
    CameraHeadRoute cameraHeadRoute = CameraHeadRoute::None;
};

inline constexpr ModelTraits kModels[] = {
    {.name = "BRANTON",
     .reportsCameraHeadComs = false,
     .hasCameraSettings = true,
     .hasAlarmContacts = true,
     .monitorsInputs = true},
    {.name = "DEZEZEZEV", .reportsCameraHeadComs = false, .hasCameraSettings = true, .hasAlarmContacts = true},
    {.name = "KTLB1",
     .hasAlarmContacts = true,
     .monitorsInputs = true,
     .choosesAudioInput = true,
     .cameraHeadRoute = CameraHeadRoute::SerialPort},
    {.name = "KTLB8", .choosesAudioInput = true, .cameraHeadRoute = CameraHeadRoute::Master},
    {.name = "LARCHEN",
     .reportsCameraHeadComs = false,
     .hasCameraSettings = true,
     .hasAlarmContacts = true,
     .monitorsInputs = true},
    {.name = "VEDUDUDAZO", .reportsCameraHeadComs = false},
    {.name = "VORDA", .reportsCameraHeadComs = false, .cameraHeadRoute = CameraHeadRoute::BuiltIn},
};

// The model is the Productname of the device's capabilities. It is compared exactly, letter case included.
constexpr ModelTraits TraitsOf(std::string_view model)
{
    for (const ModelTraits& traits : kModels) {
        if (traits.name == model)
            return traits;
    }
    return {};
}

} // namespace vantorix
