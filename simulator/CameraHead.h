// What a device passes on to its camera head.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantorix::simulator {

// The frame in the body of a PTZ message, written as "08 FF 01"; it may be empty. Nothing for any other body.
std::optional<std::string> FrameIn(std::string_view body);

} // namespace vantorix::simulator
