// The multicast group on which every device listens, for address assignments and for firmware.
#pragma once

#include "platform/os/Socket.h"

#include <cstddef>

namespace vantorix {

inline constexpr os::Endpoint kDeviceGroup{0xE2000001, 4096}; // 226.0.0.1

// Whatever goes to the group is filled up with zeros to this size.
inline constexpr std::size_t kDatagramBytes = 4096;

} // namespace vantorix
