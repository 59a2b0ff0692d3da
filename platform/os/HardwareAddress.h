#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vantorix::os {

using HardwareAddress = std::array<std::uint8_t, 6>;

// On Windows that of the first adapter that NetBIOS lists; on Linux that of the first interface that has one.
std::optional<HardwareAddress> FirstHardwareAddress() noexcept;

} // namespace vantorix::os
