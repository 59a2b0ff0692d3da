// What a camera head learns of its stream device. These are copies, so using them keeps no device open.
#pragma once

#include "adapter/documents/Model.h"
#include "platform/rtsc/Rtsc.h"

#include <cstdint>
#include <string>

namespace vantorix {

// Taken for every command, so it holds nothing that allocates.
struct CameraHeadLink {
    CameraHeadRoute route;
    std::int32_t protocol;
    std::int32_t camAddress;
    rtsc::ClientHandle client; // Null between two sessions.
};

struct MasterEndpoint {
    std::string address; // As the device reported it, unchecked.
    std::uint16_t port;
};

} // namespace vantorix
